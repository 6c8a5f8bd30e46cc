/*
 * Installs the build with CMake into a prefix in a test's own folder and checks the result from
 * outside: which files are there, how the launcher plays from a home folder, whether the desktop
 * entry is valid and in which language the help answers. Every check of installed files depends on
 * installInto having filled the prefix. The launcher test also compares listings of the prefix
 * from before and after play, to show that playing leaves the installation unchanged.
 */
#include "WindowTest.h"

#include <filesystem>
#include <map>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Installs the build into `prefix`; the install's own output goes to `log`. Naming the default
// component keeps the build folder's install_manifest.txt, which lists the player's own
// install for uninstalling, from being overwritten with the test's.
int installInto(const fs::path& prefix, const fs::path& log) {
    ChildProcess::Options options;
    options.argv = {CMAKE_PROGRAM,   "--install",   BUILD_DIR,    "--prefix",
                    prefix.string(), "--component", "Unspecified"};
    options.environment = ChildProcess::environmentWith({});
    options.outputFile = log.string();
    options.errorFile = log.string() + ".err";
    ChildProcess install(options);
    // No exit status within a minute becomes -1, which the callers' comparison with 0 counts as a
    // failed install.
    return install.waitForExit(60s).value_or(-1);
}

// Every entry under a folder with its kind, size, permissions and modification time, so two
// listings differ when anything was added, removed or written.
std::map<std::string, std::string> listing(const fs::path& folder) {
    // Keyed by the path relative to the folder and kept sorted, so the order in which the iterator
    // visits the entries does not affect a comparison.
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        struct stat info {};
        // A link is described itself, not its target, so a link put in place of a file shows as a
        // change.
        lstat(entry.path().c_str(), &info);
        std::ostringstream line;
        // The mode holds the kind and the permissions together, printed in decimal: a regular file
        // with permissions 0644 has mode 0100644, so 33188 comes first. The time tells a rewrite
        // with the same size from no write at all.
        line << info.st_mode << " " << info.st_size << " " << info.st_mtim.tv_sec << "."
             << info.st_mtim.tv_nsec;
        entries[fs::relative(entry.path(), folder).string()] = line.str();
    }
    return entries;
}

// The first executable match in the order of PATH, or nothing when PATH is unset or no folder has
// one. With "/usr/local/bin::/usr/bin" it tries /usr/local/bin, passes over the empty entry and
// tries /usr/bin.
std::optional<fs::path> onPath(const std::string& program) {
    std::istringstream path(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
    for (std::string folder; std::getline(path, folder, ':');) {
        fs::path candidate = fs::path(folder) / program;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

// The StartupWMClass a desktop entry names; empty when it names none.
std::string startupClassOf(const fs::path& entry) {
    std::istringstream lines(PlayFolder::read(entry));
    const std::string key = "StartupWMClass=";
    for (std::string line; std::getline(lines, line);) {
        // Searching backwards from position 0 can match only at the start of the line, so a key
        // further along does not count. "StartupWMClass=Abc" matches, and cutting off the key's 15
        // characters leaves "Abc".
        if (line.rfind(key, 0) == 0) {
            return line.substr(key.size());
        }
    }
    return "";
}

} // namespace

TEST_F(WindowTest, installedLauncherPlaysFromThePlayersOwnFolder) {
    fs::path prefix = folder().file("prefix");
    ASSERT_EQ(installInto(prefix, folder().file("install.log")), 0)
        << PlayFolder::read(folder().file("install.log.err"));

    // The launcher is the only command; the program sits apart from the data it reads.
    fs::path share = prefix / "share/morvane";
    for (const char* file : {"icon.png", "pause.png", "Lose.png", "Win.png", "start.png",
                             "star.png", "TPBAFK-Regular.otf", "Readme.htm", "Readme.de.htm",
                             "Readme.es.htm", "Readme.fr.htm", "Readme.pt_BR.htm"}) {
        EXPECT_TRUE(fs::is_regular_file(share / file)) << file;
    }
    EXPECT_FALSE(fs::exists(share / "CMakeLists.txt"));
    EXPECT_FALSE(fs::exists(share / "icons"));
    EXPECT_EQ(access((prefix / "libexec/morvane/morvane").c_str(), X_OK), 0);
    EXPECT_EQ(access((prefix / "bin/morvane").c_str(), X_OK), 0);
    // Counts the entries of bin; the launcher checked just above must be the one.
    EXPECT_EQ(std::distance(fs::directory_iterator(prefix / "bin"), fs::directory_iterator()), 1);
    EXPECT_TRUE(
        fs::is_regular_file(prefix / "share/applications/io.github.morvane.morvane.desktop"));
    EXPECT_TRUE(
        fs::is_regular_file(prefix / "share/metainfo/io.github.morvane.morvane.metainfo.xml"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/man/man6/morvane.6"));
    for (const char* size : {"16x16", "32x32", "48x48", "64x64", "128x128", "256x256"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix / "share/icons/hicolor" / size /
                                        "apps/io.github.morvane.morvane.png"))
            << size;
    }
    EXPECT_TRUE(fs::is_regular_file(
        prefix / "share/icons/hicolor/scalable/apps/io.github.morvane.morvane.svg"));
    for (const std::string language : {"de", "es", "fr", "pt_BR"}) {
        EXPECT_TRUE(
            fs::is_regular_file(prefix / "share/locale" / language / "LC_MESSAGES/morvane.mo"))
            << language;
        EXPECT_TRUE(fs::is_regular_file(prefix / "share/man" / language / "man6/morvane.6"))
            << language;
    }

    // Taken after the install and before the first start, so any later write by the launcher or
    // the game shows up in the comparison at the end.
    auto before = listing(prefix);
    fs::path home = folder().file("home");
    fs::create_directory(home);
    // With no value for XDG_DATA_HOME the data folder has to be derived from HOME, which the
    // checks below expect to give .local/share/morvane.
    start({{"HOME", home.string()}, {"XDG_DATA_HOME", std::nullopt}},
          (prefix / "bin/morvane").string());
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "") << errors();
    // A dock pairs the window with its menu entry by the window's class.
    EXPECT_EQ(window().windowClass(),
              startupClassOf(prefix / "share/applications/io.github.morvane.morvane.desktop"));
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << errors();

    fs::path data = home / ".local/share/morvane";
    EXPECT_TRUE(fs::is_regular_file(data / "record.mvr"));
    EXPECT_TRUE(fs::is_symlink(data / "start.png"));
    // read_symlink returns the stored target without following it, so the link must name the
    // installed picture itself, not a copy with the same content.
    EXPECT_EQ(fs::read_symlink(data / "start.png"), share / "start.png");

    // A second start, now through XDG_DATA_HOME, keeps the player's record.
    PlayFolder::write(data / "record.mvr", recordBytes(7));
    // The variable names the same folder the first start derived from HOME, so this start meets
    // the links and the record already there. Setting up the folder again must not replace the 7.
    start({{"HOME", home.string()}, {"XDG_DATA_HOME", (home / ".local/share").string()}},
          (prefix / "bin/morvane").string());
    ASSERT_EQ(waitForScreen(startScreen(), 5s), "") << errors();
    window().close();
    EXPECT_EQ(waitForExit(5s), 0) << errors();
    EXPECT_EQ(PlayFolder::read(data / "record.mvr"), recordBytes(7));

    // Reading changes at most access times, which the listing leaves out, so two starts that only
    // read the prefix compare equal.
    EXPECT_EQ(listing(prefix), before) << "the installed folder was written to";
}

TEST(Installation, desktopEntryIsValid) {
    // Looked up before the install, so a machine without the validator skips the test without
    // installing anything.
    auto validator = onPath("desktop-file-validate");
    if (!validator) {
        GTEST_SKIP() << "desktop-file-validate is not installed (package desktop-file-utils)";
    }
    PlayFolder folder;
    fs::path prefix = folder.file("prefix");
    ASSERT_EQ(installInto(prefix, folder.file("install.log")), 0);
    ChildProcess::Options options;
    options.argv = {validator->string(),
                    (prefix / "share/applications/io.github.morvane.morvane.desktop").string()};
    options.environment = ChildProcess::environmentWith({});
    options.outputFile = folder.file("validate.log").string();
    options.errorFile = folder.file("validate.err").string();
    ChildProcess validate(options);
    EXPECT_EQ(validate.waitForExit(20s), 0) << PlayFolder::read(folder.file("validate.log"))
                                            << PlayFolder::read(folder.file("validate.err"));
    // The exit status does not cover hints and warnings, which the validator prints while still
    // ending with 0, so its output must be empty too.
    EXPECT_EQ(PlayFolder::read(folder.file("validate.log")), "") << "no hints or warnings";
}

// The installed program finds its messages relative to itself, under the prefix it was
// installed into.
TEST(Installation, installedCommandAnswersInThePlayersLanguage) {
    PlayFolder folder;
    fs::path prefix = folder.file("prefix");
    ASSERT_EQ(installInto(prefix, folder.file("install.log")), 0);
    ChildProcess::Options options;
    options.argv = {(prefix / "bin/morvane").string(), "--help"};
    // LC_ALL outranks LC_MESSAGES, which outranks LANG, so a value left in either could override
    // C.UTF-8. LANGUAGE is ignored under the plain C locale, which is why LANG is not simply "C".
    options.environment = ChildProcess::environmentWith({{"LC_ALL", std::nullopt},
                                                         {"LC_MESSAGES", std::nullopt},
                                                         {"LANG", "C.UTF-8"},
                                                         {"LANGUAGE", "fr"}});
    options.outputFile = folder.file("help.txt").string();
    options.errorFile = folder.file("help.err").string();
    ChildProcess help(options);
    EXPECT_EQ(help.waitForExit(20s), 0) << PlayFolder::read(folder.file("help.err"));
    // Only the beginning is compared, so the rest of the help may change freely. The character
    // before the colon is a no-break space, two bytes in UTF-8, and an ordinary space there fails
    // the test.
    EXPECT_EQ(PlayFolder::read(folder.file("help.txt")).rfind("Utilisation\u00a0: morvane", 0), 0u)
        << PlayFolder::read(folder.file("help.txt"));
}
