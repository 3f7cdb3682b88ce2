/*
 * Runs the built game as a child process and judges it from outside, by its exit code and what it
 * writes to standard error. RunGame forks, redirects the output, waits and reads the error file
 * back. Both tests work in a temporary folder, so the saves and locks they provoke stay there.
 */
#include "app/DataFolderLock.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace crowdrig {
namespace {

struct GameRun {
    int exitCode = -1; // -1: killed by a signal (a crash)
    std::string errors;
};

/// Runs the built game with `args`, its standard error kept in a file of `folder`.
GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& folder) {
    const std::filesystem::path errFile = folder / "stderr.txt";
    const pid_t child = fork();
    if (child == 0) {
        // The file is truncated on each run, so the text read back belongs to this run alone
        // although the runs of a test share the folder.
        const int fd = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDERR_FILENO);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        // The pointers borrow from CROWDRIG_EXE and `args`, which stay alive until execv replaces
        // the process image. The list must end in a null pointer.
        std::vector<char*> argv{const_cast<char*>(CROWDRIG_EXE)};
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execv(CROWDRIG_EXE, argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied
        // from the test process, and 127 matches none of the expected codes.
        _exit(127);
    }
    int status = 0;
    // Waiting first means the child has finished writing before its error file is read.
    waitpid(child, &status, 0);
    GameRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

size_t Lines(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(App, BadPathsAndABusyDataFolderEndTheRunWithOneLine) {
    TempFolder folder("app-exit");
    const std::string data = (folder.Path() / "data").string();
    const std::string file = (folder.Path() / "a-file").string();
    std::ofstream(file) << "not a folder";
    std::filesystem::create_directories(data);
    // Lives outside the cases because the third takes the lock in this process and the fourth
    // releases it. The cases therefore depend on their order.
    std::unique_ptr<DataFolderLock> held;

    struct Case {
        const char* comment;
        std::function<void()> prepare;
        std::vector<std::string> args;
        int exitCode;
        const char* said;
    };
    const Case cases[] = {
        {"--screenshots names an existing file",
         nullptr,
         {"--autoplay", "1", "--screenshots", file, "--data-dir", data},
         2,
         "--screenshots"},
        {"--screenshots inside a file",
         nullptr,
         {"--autoplay", "1", "--screenshots", file + "/shots", "--data-dir", data},
         2,
         "--screenshots"},
        {"a second game on one data folder",
         [&] {
             std::string error;
             held = DataFolderLock::Take(data, error);
             ASSERT_TRUE(held) << error;
         },
         {"--headless", "--frames", "5", "--data-dir", data},
         2,
         "another game is running"},
        {"the first game gone, the folder is free again",
         [&] { held.reset(); },
         {"--headless", "--frames", "5", "--data-dir", data},
         0,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        if (c.prepare) {
            c.prepare();
        }
        const GameRun run = RunGame(c.args, folder.Path());
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
        // A null `said` leaves the error text unchecked. Otherwise the run must print one newline
        // in total, so a second message fails the case even if the expected words are there.
        if (c.said != nullptr) {
            EXPECT_EQ(Lines(run.errors), 1u) << run.errors;
            EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
        }
    }
}

TEST(App, ADamagedSaveStoreIsKeptAsideAndTheGameStartsFresh) {
    TempFolder folder("app-damaged");
    std::ofstream(folder.Path() / "save.sqlite")
        << "this was a save store once; now it is damaged beyond reading";
    for (int start = 0; start < 2; ++start) {
        const GameRun run =
            RunGame({"--headless", "--frames", "5", "--data-dir", folder.Path().string()}, folder.Path());
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        // Said once, on the start that found the damage; the next start is quiet.
        EXPECT_EQ(run.errors.find("save.sqlite.damaged1") != std::string::npos, start == 0) << run.errors;
    }
    // Checked after both starts: the second must leave the file set aside by the first in place.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "save.sqlite.damaged1"));
}

} // namespace
} // namespace crowdrig
