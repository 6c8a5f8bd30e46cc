#include "WindowTest.h"

#include <X11/keysym.h>
#include <thread>

namespace {

// The help page is opened in the background, so its note may come a moment later.
std::vector<std::string> waitForDocuments(const PlayFolder& folder, size_t count) {
    auto deadline = std::chrono::steady_clock::now() + 3s;
    while (folder.openedDocuments().size() < count && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    return folder.openedDocuments();
}

} // namespace

TEST_F(WindowTest, helpHotspotAndF1OpenTheReadmeInTheWorkingFolder) {
    start();
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "");
    std::string readme = (folder().game() / "Readme.htm").string();

    // Both corners of the hotspot belong to it; just beside it is outside.
    window().click(333, 9);
    EXPECT_EQ(waitForDocuments(folder(), 1), std::vector<std::string>{readme});
    window().click(350, 26);
    window().click(351, 9);
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(waitForDocuments(folder(), 2), std::vector<std::string>(2, readme));
    EXPECT_EQ(differences(window().capture(), startScreen()), "") << "the screen stays";

    clickStart();
    ASSERT_TRUE(isGameFrame(waitForGameFrame()));
    window().press(XK_F1);
    EXPECT_EQ(waitForScreen(withPicture(unknownFrame(), "pause.png", 0, 0), 2s), "");
    EXPECT_EQ(waitForDocuments(folder(), 3), std::vector<std::string>(3, readme));
    window().close();
    EXPECT_EQ(waitForExit(5s), 0);
}

TEST_F(WindowTest, helpOpensThePageOfThePlayersLanguage) {
    // The page of the messages' language, which LANGUAGE chooses under a locale every system
    // has.
    start({{"LC_ALL", std::nullopt},
           {"LC_MESSAGES", std::nullopt},
           {"LANG", "C.UTF-8"},
           {"LANGUAGE", "fr"}});
    ASSERT_EQ(waitForScreen(withPicture(unknownFrame(), "start.fr.png", 0, 0), 5s), "");
    const std::string french = (folder().game() / "Readme.fr.htm").string();

    window().click(333, 9);
    EXPECT_EQ(waitForDocuments(folder(), 1), std::vector<std::string>{french});
    clickStart();
    ASSERT_TRUE(isGameFrame(waitForGameFrame()));
    window().press(XK_F1);
    EXPECT_EQ(waitForDocuments(folder(), 2), std::vector<std::string>(2, french));
    window().close();
    EXPECT_EQ(waitForExit(5s), 0);
}
