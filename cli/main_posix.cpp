// Entry point on Linux and other POSIX systems: UTF-8 arguments, standard streams and files
// through file descriptors.
#include "run.h"
#include "utf8.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

class DescriptorSource : public ByteSource {
public:
    explicit DescriptorSource(int descriptor) : descriptor_(descriptor), interactive_(isatty(descriptor) == 1)
    {
    }

    std::size_t Read(char* buffer, std::size_t capacity) override
    {
        for (;;) {
            const ssize_t count = read(descriptor_, buffer, capacity);
            if (count >= 0) return static_cast<std::size_t>(count);
            if (errno != EINTR) {
                error_ = errno;
                return 0;
            }
        }
    }

    bool Failed() const override { return error_ != 0; }
    std::string FailureReason() const override { return std::strerror(error_); }

    // Lines typed at a terminal are answered as they are typed.
    bool Interactive() const override { return interactive_; }

protected:
    int descriptor_;

private:
    bool interactive_;
    int error_ = 0;
};

class OpenedFile : public DescriptorSource {
public:
    explicit OpenedFile(int descriptor) : DescriptorSource(descriptor) {}
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;
    ~OpenedFile() override { close(descriptor_); }
};

class DescriptorSink : public ByteSink {
public:
    explicit DescriptorSink(int descriptor) : descriptor_(descriptor) {}

    // A reader that closed its pipe raises SIGPIPE, which ends the program as it ends other
    // tools; where SIGPIPE is ignored, EPIPE is reported like any other failure.
    bool Write(std::string_view bytes) override
    {
        while (!bytes.empty()) {
            const ssize_t count = write(descriptor_, bytes.data(), bytes.size());
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) {
                error_ = count < 0 ? errno : EIO;
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
        return true;
    }

    std::string FailureReason() const override { return std::strerror(error_); }

private:
    int descriptor_;
    int error_ = 0;
};

class PosixHost : public Host {
public:
    explicit PosixHost(char** argv) : argv_(argv) {}

    ByteSource& StandardInput() override { return input_; }
    ByteSink& StandardOutput() override { return output_; }
    ByteSink& StandardError() override { return error_; }

    std::unique_ptr<ByteSource> OpenArgumentFile(std::size_t index, std::string& failureReason) override
    {
        // The file name goes to the system as the bytes it was given, not as decoded text.
        const int descriptor = open(argv_[index + 1], O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) {
            failureReason = std::strerror(errno);
            return nullptr;
        }
        return std::make_unique<OpenedFile>(descriptor);
    }

private:
    char** argv_;
    DescriptorSource input_{STDIN_FILENO};
    DescriptorSink output_{STDOUT_FILENO};
    DescriptorSink error_{STDERR_FILENO};
};

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::u16string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(Utf16FromUtf8(argv[i]));
    PosixHost host(argv);
    return RunKorvathAngle(arguments, host);
}
