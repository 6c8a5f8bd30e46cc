// The Debian package, unpacked with dpkg-deb -x as build_package.py leaves it, played from its
// /usr/games/morvane by a player with a home of their own.
#include "WindowTest.h"

#include <filesystem>

namespace fs = std::filesystem;

TEST_F(WindowTest, theUnpackedPackageOpensItsWindowAndKeepsTheRecordInThePlayersHome) {
    fs::path root = UNPACKED_PACKAGE;
    fs::path home = folder().file("home");
    fs::create_directory(home);
    start({{"HOME", home.string()}, {"XDG_DATA_HOME", std::nullopt}},
          (root / "usr/games/morvane").string());
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "") << errors();
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << errors();
    EXPECT_EQ(errors(), "");

    fs::path data = home / ".local/share/morvane";
    EXPECT_TRUE(fs::is_regular_file(data / "record.mvr"));
    EXPECT_FALSE(fs::exists(root / "usr/share/games/morvane/record.mvr"));
    // The help page the game hands to the browser is the installed one.
    EXPECT_EQ(fs::canonical(data / "Readme.htm"),
              fs::canonical(root / "usr/share/games/morvane/Readme.htm"));
}
