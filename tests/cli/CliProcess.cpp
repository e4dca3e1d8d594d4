/*
 * Runs the built spinnaroo-cli as a child process for the tests, each test in a fresh folder that
 * SetUp makes and TearDown removes. Run and RunWithin both go through RunLimited: it forks, sends
 * the child's standard output and error into two files beside the folder, can feed standard input
 * from a pipe and cap the address space, then waits for the child and reads both files back.
 * RunOnTerminal puts all three streams of the child on one pseudo-terminal and collects everything
 * it shows. If the child fails before it can exec the program, it exits with status 127.
 */
#include "CliProcess.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <pty.h>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace spinnaroo::test {

namespace fs = std::filesystem;

namespace {

// Opens in binary mode so the bytes come back unchanged; a file that cannot be opened gives an
// empty string.
std::string ReadText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The program and `args` as execv takes them; valid while `storage` lives.
std::vector<char*> ArgumentVector(std::vector<std::string>& storage)
{
    std::vector<char*> argv;
    for (std::string& arg : storage)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    return argv;
}

// SPINNAROO_CLI, the path of the built program, comes first because execv uses argv[0] both as the
// file to run and as the program's own name.
std::vector<std::string> ProgramAnd(const std::vector<std::string>& args)
{
    std::vector<std::string> line{SPINNAROO_CLI};
    line.insert(line.end(), args.begin(), args.end());
    return line;
}

// Gives -1 when fork failed (child is not positive), when waitpid fails, or when the program was
// ended by a signal instead of exiting; a child that could not exec the program reports 127
// through this path.
int ExitStatusOf(pid_t child)
{
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        return WEXITSTATUS(status);
    return -1;
}

} // namespace

// The process id plus a random number keeps test processes running side by side, and repeated
// runs, out of each other's folders.
void CliTest::SetUp()
{
    std::random_device random;
    FFolder = fs::temp_directory_path() / ("spinnaroo-cli-test-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(random()));
    fs::create_directories(FFolder);
}

// The error_code overload keeps a missing or half-removed folder from throwing during teardown.
void CliTest::TearDown()
{
    std::error_code ignored;
    fs::remove_all(FFolder, ignored);
}

TCliResult CliTest::RunLimited(const std::vector<std::string>& args,
                               const std::optional<std::vector<uint8_t>>& input, int64_t bytes) const
{
    // The output files live beside the working folder so that they never show in it.
    const fs::path outPath = FFolder.string() + ".out";
    // For a folder /tmp/spinnaroo-cli-test-123-456 this gives /tmp/spinnaroo-cli-test-123-456.err.
    const fs::path errPath = FFolder.string() + ".err";
    std::vector<std::string> line = ProgramAnd(args);
    // argv points into line, so line must live until execv has run; both last to the end of the
    // function.
    const std::vector<char*> argv = ArgumentVector(line);

    int inputEnds[2] = {-1, -1};
    // A pipe is made only when there is input; if it cannot be made, the default result with
    // Status -1 is returned and nothing is run.
    if (input && ::pipe(inputEnds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        // Closing the child's copy of the write end matters: the program only sees end of input
        // once every write end of the pipe is closed.
        if (input && (::dup2(inputEnds[0], STDIN_FILENO) < 0 || ::close(inputEnds[1]) != 0))
            ::_exit(127);
        // Both files are opened from the full path of the folder, before the chdir into it.
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::chdir(FFolder.c_str()) != 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
            ::dup2(err, STDERR_FILENO) < 0)
            ::_exit(127);
        const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
        // A bytes of 0 means no limit. The limit is set after the redirections and just before
        // execv, so it applies only to the program.
        if (bytes > 0 && ::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(127);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // The parent closes its read end so that, once the program exits, further writes fail instead
    // of blocking.
    if (input) {
        ::close(inputEnds[0]);
        // A program that stops reading early must not stop the test: no SIGPIPE.
        const auto oldHandler = std::signal(SIGPIPE, SIG_IGN);
        for (size_t sent = 0; sent < input->size();) {
            const ssize_t n = ::write(inputEnds[1], input->data() + sent, input->size() - sent);
            // Stops on an error such as a broken pipe after the program has stopped reading; the
            // rest of the input is dropped.
            if (n <= 0)
                break;
            sent += static_cast<size_t>(n);
        }
        ::close(inputEnds[1]);
        std::signal(SIGPIPE, oldHandler);
    }
    TCliResult result;
    // Waiting first means both files are complete by the time they are read back.
    result.Status = ExitStatusOf(child);
    result.Out = ReadText(outPath);
    result.Err = ReadText(errPath);
    fs::remove(outPath);
    fs::remove(errPath);
    return result;
}

// openpty gives the terminal side that the test reads and the device side that the child uses. In
// the child, setsid starts a new session before the three streams are moved onto the device. If
// openpty fails, the result keeps Status -1 and an empty Out.
TCliResult CliTest::RunOnTerminal(const std::vector<std::string>& args) const
{
    std::vector<std::string> line = ProgramAnd(args);
    const std::vector<char*> argv = ArgumentVector(line);
    int terminal = -1;
    int device = -1;
    TCliResult result;
    if (::openpty(&terminal, &device, nullptr, nullptr, nullptr) != 0)
        return result;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(terminal);
        if (::setsid() < 0 || ::chdir(FFolder.c_str()) != 0 || ::dup2(device, STDIN_FILENO) < 0 ||
            ::dup2(device, STDOUT_FILENO) < 0 || ::dup2(device, STDERR_FILENO) < 0)
            ::_exit(127);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(device);
    // Reading ends with an error once the program has exited and closed the terminal.
    char buffer[4096];
    for (ssize_t count; (count = ::read(terminal, buffer, sizeof buffer)) > 0;)
        result.Out.append(buffer, static_cast<size_t>(count));
    ::close(terminal);
    result.Status = ExitStatusOf(child);
    return result;
}

// Lists subfolders as well as files, by name only; the order is sorted so it can be compared with
// a fixed list.
std::vector<std::string> CliTest::FolderContents() const
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(FFolder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Empty arguments are shown as '', so {"make", "", "-o"} becomes "make '' -o". Other arguments are
// not quoted, so spaces inside an argument cannot be told apart.
std::string JoinArguments(const std::vector<std::string>& args)
{
    std::string line;
    for (const std::string& arg : args)
        line += (line.empty() ? "" : " ") + (arg.empty() ? std::string("''") : arg);
    return line.empty() ? "(no arguments)" : line;
}

} // namespace spinnaroo::test
