// The spinner API against the command line: each URL's body decodes to the
// frames `spinnaroo-cli make` gives for the same options, with the headers
// a cache needs; bad URLs get the command line's words.
#include "formats/AnimationDecoders.h"
#include "server/ServerProcess.h"
#include "support/GiflibComposer.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <zlib.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace spinnaroo::test {
namespace {

// spinnaroo-cli make with `args`, written to standard output.
std::string MakeWithCli(const std::vector<std::string>& args)
{
    // Close-on-exec keeps both ends out of the CLI except the write end that dup2 makes its
    // standard output, so the read loop sees end of file when the CLI exits.
    int pipeEnds[2];
    EXPECT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
    // Fixed options come first, so each case's CliArgs carry only the spinner's own options.
    std::vector<std::string> line{SPINNAROO_CLI, "make", "-q", "-o", "-"};
    line.insert(line.end(), args.begin(), args.end());
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        // execv wants non-const char pointers; they point into `line`, which outlives the call,
        // and the list ends in a null pointer.
        std::vector<char*> argv;
        for (std::string& argument : line)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails: 127 then shows up as a nonzero status, and _exit keeps
        // the forked copy from running the test program's exit handlers.
        _exit(127);
    }
    // The parent must drop its copy of the write end, or read would never return 0 and the loop
    // would hang.
    close(pipeEnds[1]);
    std::string bytes;
    char buffer[65536];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    // Waiting only after the pipe is drained: a CLI that fills the pipe would block forever if the
    // parent waited first.
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "spinnaroo-cli make failed";
    return bytes;
}

std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// The document as libxml2 reads and writes it back; empty when it cannot be read.
std::string XmlRoundTrip(const std::string& text)
{
    // XML_PARSE_NONET keeps libxml2 off the network; dumping the parsed tree back makes both sides
    // be compared as libxml2 writes them.
    xmlDocPtr document = xmlReadMemory(text.data(), static_cast<int>(text.size()), "spinner.svg", nullptr, XML_PARSE_NONET);
    if (!document)
        return {};
    xmlChar* dumped = nullptr;
    int size = 0;
    xmlDocDumpMemory(document, &dumped, &size);
    std::string result(reinterpret_cast<char*>(dumped), static_cast<size_t>(size));
    xmlFree(dumped);
    xmlFreeDoc(document);
    return result;
}

std::string Gunzip(const std::string& packed)
{
    z_stream stream{};
    // 15 + 16 asks zlib for a gzip wrapper and a 32 KiB window.
    inflateInit2(&stream, 15 + 16);
    // One inflate call into 1 MiB: a body that inflates to more ends short of Z_STREAM_END, and
    // the function then returns empty so the comparison fails.
    std::string text(1 << 20, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(text.data());
    stream.avail_out = static_cast<uInt>(text.size());
    const int status = inflate(&stream, Z_FINISH);
    text.resize(stream.total_out);
    inflateEnd(&stream);
    return status == Z_STREAM_END ? text : std::string();
}

// Decoded by a peer library, the two files show the same frames.
void ExpectSameFrames(const std::string& extension, const std::string& served, const std::string& made)
{
    if (extension == "gif") {
        // GIF frames are compared after ComposeGiflibFrames on both files, then delay by delay;
        // the frame counts are asserted equal first so the loop indexes both in range.
        const TGiflibImage servedGif = GiflibDecode(Bytes(served));
        const TGiflibImage madeGif = GiflibDecode(Bytes(made));
        EXPECT_EQ(ComposeGiflibFrames(servedGif), ComposeGiflibFrames(madeGif));
        ASSERT_EQ(servedGif.Frames.size(), madeGif.Frames.size());
        for (size_t i = 0; i < servedGif.Frames.size(); ++i)
            EXPECT_EQ(servedGif.Frames[i].DelayTime, madeGif.Frames[i].DelayTime) << "frame " << i;
    } else if (extension == "png" || extension == "webp") {
        // The APNG and WebP decoders share one signature, so the extension picks one function for
        // both files.
        const auto decode = extension == "png" ? DecodeApng : DecodeWebp;
        const TDecodedAnimation servedAnimation = decode(Bytes(served));
        const TDecodedAnimation madeAnimation = decode(Bytes(made));
        // Non-empty, so two files that both fail to decode to frames do not pass as equal.
        EXPECT_FALSE(servedAnimation.Frames.empty());
        EXPECT_EQ(servedAnimation.Frames, madeAnimation.Frames);
        EXPECT_EQ(servedAnimation.DelaysMs, madeAnimation.DelaysMs);
    } else {
        const std::string servedXml = XmlRoundTrip(served);
        // SVG and HTML both go through the XML reader; an empty served round trip is reported,
        // since it would equal an unreadable CLI file.
        EXPECT_FALSE(servedXml.empty()) << "libxml2 cannot read the SVG or HTML";
        EXPECT_EQ(servedXml, XmlRoundTrip(made));
    }
}

// One URL and its CLI twin: Extension picks both the path and the decoder, and ContentType is the
// header the reply must carry.
struct TSpinnerCase {
    std::string Query;
    std::string Extension;
    std::vector<std::string> CliArgs;
    std::string ContentType;
};

// Lets PrintToString show each case as its URL in the scoped trace.
std::ostream& operator<<(std::ostream& out, const TSpinnerCase& c)
{
    return out << "/v1/spinner." << c.Extension << "?" << c.Query;
}

class ServerApiTest : public ::testing::Test {
protected:
    // One server for the whole suite, limited to size 512, which is the limit the size=600 refusal
    // names.
    static void SetUpTestSuite() { Server = new TServerProcess({"--threads", "2", "--max-size", "512"}); }
    static void TearDownTestSuite()
    {
        // Stop gives the server's exit status; its log is printed when that is not 0.
        EXPECT_EQ(Server->Stop(), 0) << Server->Log();
        delete Server;
    }
    static int Port() { return Server->Port(); }

    static TServerProcess* Server;
};

TServerProcess* ServerApiTest::Server = nullptr;

TEST_F(ServerApiTest, SpinnersDecodeToTheFramesOfTheCommandLine)
{
    // The queries spell options as the URL does: %23 is '#', bare `smooth` and `smooth=true` are
    // the same flag, `optimize` is -O, and png is served as apng.
    const std::vector<TSpinnerCase> cases{
        {"", "gif", {}, "image/gif"},
        {"size=64&pattern=ring&fore=navy&back=%23fdf6e3&smooth", "gif",
         {"--size", "64", "--pattern", "ring", "--fore", "navy", "--back", "#fdf6e3", "--smooth"}, "image/gif"},
        // The same outline again in other colours, drawn from what the first one kept.
        {"size=64&pattern=ring&fore=%23e0a010&back=teal&smooth", "gif",
         {"--size", "64", "--pattern", "ring", "--fore", "#e0a010", "--back", "teal", "--smooth"}, "image/gif"},
        {"size=48&pattern=Dots-Half&deg=45&msec=100&opaque&back=cream&optimize", "gif",
         {"--size", "48", "--pattern", "Dots-Half", "--deg", "45", "--msec", "100", "--opaque", "--back", "cream", "-O"},
         "image/gif"},
        {"pattern=7&fore=%23c06&smooth=true&optimize=1&size=40", "gif",
         {"--pattern", "7", "--fore", "#c06", "--smooth", "-O", "--size", "40"}, "image/gif"},
        {"size=40&pattern=arcs&fore=teal&smooth", "png",
         {"--format", "apng", "--size", "40", "--pattern", "arcs", "--fore", "teal", "--smooth"}, "image/apng"},
        {"size=36&pattern=shrinking&fore=%23c00&opaque&deg=60", "webp",
         {"--format", "webp", "--size", "36", "--pattern", "shrinking", "--fore", "#c00", "--opaque", "--deg", "60"},
         "image/webp"},
        {"pattern=ring-half&fore=orange&back=%23333&size=50", "svg",
         {"--format", "svg", "--pattern", "ring-half", "--fore", "orange", "--back", "#333", "--size", "50"},
         "image/svg+xml"},
        {"pattern=dots&fore=currentColor&label=%E5%BE%85%E3%81%A3%E3%81%A6&opaque&size=40", "html",
         {"--format", "html", "--pattern", "dots", "--fore", "currentColor", "--label", "待って", "--opaque", "--size",
          "40"},
         "text/html; charset=utf-8"},
        {"size=40&pattern=grow-arc&frames=16&thickness=1.25&caps=round&reverse&fade=teal&smooth", "gif",
         {"--size", "40", "--pattern", "grow-arc", "--frames", "16", "--thickness", "1.25", "--caps", "round",
          "--reverse", "--fade", "teal", "--smooth"},
         "image/gif"},
        {"size=40&pattern=spokes&count=9&caps=round", "png",
         {"--format", "apng", "--size", "40", "--pattern", "spokes", "--count", "9", "--caps", "round"}, "image/apng"},
    };
    for (const TSpinnerCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        // An empty query gives the bare path with no '?'.
        const THttpReply reply = Get(Port(), "/v1/spinner." + c.Extension + (c.Query.empty() ? "" : "?" + c.Query));
        ASSERT_EQ(reply.Status, 200) << reply.Body;
        EXPECT_EQ(reply.Header("Content-Type"), c.ContentType);
        // Content-Length must match the body actually received.
        EXPECT_EQ(reply.Header("Content-Length"), std::to_string(reply.Body.size()));
        EXPECT_EQ(reply.Header("Cache-Control"), "public, max-age=31536000, immutable");
        const std::string etag = reply.Header("ETag");
        // A quoted ETag with at least one character between the quotes.
        EXPECT_TRUE(etag.size() > 2 && etag.front() == '"' && etag.back() == '"') << etag;
        // Compared frame by frame after decoding, not byte for byte, against the CLI's output for
        // the same options.
        ExpectSameFrames(c.Extension, reply.Body, MakeWithCli(c.CliArgs));
    }
}

TEST_F(ServerApiTest, TheSameSpinnerGivesTheSameBytesWithAKeyOfItsOwnOrTheOneAsked)
{
    const THttpReply first = Get(Port(), "/v1/spinner.gif?size=40&fore=red&smooth&pattern=dots");
    // Another order, another server: the key follows from the options alone.
    TServerProcess other({"--cache-mb", "0"});
    const THttpReply again = Get(other.Port(), "/v1/spinner.gif?pattern=dots&smooth&fore=red&size=40");
    ASSERT_EQ(first.Status, 200);
    EXPECT_EQ(first.Body, again.Body);
    EXPECT_EQ(first.Header("ETag"), again.Header("ETag"));

    // %23 makes the key #00ff00; this body is compared byte for byte with the CLI, not just frame
    // by frame.
    const THttpReply keyed = Get(Port(), "/v1/spinner.gif?size=40&fore=red&key=%2300ff00");
    ASSERT_EQ(keyed.Status, 200);
    EXPECT_EQ(keyed.Body, MakeWithCli({"--size", "40", "--fore", "red", "--key", "#00ff00"}));
}

TEST_F(ServerApiTest, BadRequestsAreRefusedNamingTheParameterAndTheReason)
{
    struct TRefusal {
        std::string Method;
        std::string Target;
        int Status;
        std::vector<std::string> Says;
    };
    // Says holds pieces each reply body must contain; size=600 passes the 8 to 4096 range but not
    // this server's --max-size 512, and the control character of label=%07 comes back as '?'.
    const std::vector<TRefusal> refusals{
        {"GET", "/v1/spinner.gif?bogus=1", 400, {"'bogus' is not a parameter", "size, msec"}},
        {"GET", "/v1/spinner.gif?output=a.gif", 400, {"'output' is not a parameter"}},
        {"GET", "/v1/spinner.gif?size=4", 400, {"size: '4' is not allowed; use a whole number from 8 to 4096"}},
        {"GET", "/v1/spinner.gif?size=", 400, {"size: '' is not allowed"}},
        {"GET", "/v1/spinner.gif?size=600", 400, {"size: '600' is over this service's limit", "from 8 to 512"}},
        {"GET", "/v1/spinner.gif?msec=10", 400, {"msec: '10' is too short"}},
        {"GET", "/v1/spinner.gif?deg=90", 400, {"deg: '90' is not allowed; use 30, 45 or 60"}},
        {"GET", "/v1/spinner.gif?deg=45&count=8", 400, {"count: '8' and deg '45' both set the step"}},
        {"GET", "/v1/spinner.gif?thickness=5", 400, {"thickness: '5' is not allowed; use a number from 0.25 to 4"}},
        {"GET", "/v1/spinner.gif?pattern=wheel", 400, {"pattern: 'wheel'", "ring-half"}},
        {"GET", "/v1/spinner.gif?fore=pinkish", 400, {"fore: 'pinkish' is not allowed", "CSS colour name"}},
        {"GET", "/v1/spinner.gif?smooth=maybe", 400, {"smooth: 'maybe' is not allowed"}},
        {"GET", "/v1/spinner.gif?size=64&size=32", 400, {"size is given 2 times; give it once"}},
        {"GET", "/v1/spinner.gif?key=white", 400, {"key: 'white' is not allowed: it is the colour of back"}},
        {"GET", "/v1/spinner.gif?key=red&opaque", 400, {"key: 'red' has no use with opaque"}},
        {"GET", "/v1/spinner.gif?fore=%ZZ", 400, {"'fore=%ZZ' cannot be read"}},
        {"GET", "/v1/spinner.png?fore=currentColor", 400, {"fore: 'currentColor' has no use with apng files"}},
        {"GET", "/v1/spinner.gif?label=Busy", 400, {"label: 'Busy' has no use with gif files"}},
        {"GET", "/v1/spinner.svg?label=%07", 400, {"label: '?' is not allowed; use printable UTF-8 text"}},
        {"GET", "/v1/spinner.bmp", 404, {"'/v1/spinner.bmp' is not here"}},
        {"GET", "/v2/anything", 404, {"is not here"}},
        {"POST", "/v1/spinner.gif", 405, {"POST is not allowed here; use GET or HEAD"}},
        {"DELETE", "/healthz", 405, {"DELETE is not allowed"}},
    };
    for (const TRefusal& refusal : refusals) {
        SCOPED_TRACE(refusal.Method + " " + refusal.Target);
        // Request sends any method, so POST and DELETE reach the server as given.
        const THttpReply reply = Request(Port(), refusal.Method, refusal.Target);
        EXPECT_EQ(reply.Status, refusal.Status);
        // Every refusal, 400, 404 or 405, is plain UTF-8 text.
        EXPECT_EQ(reply.Header("Content-Type"), "text/plain; charset=utf-8");
        for (const std::string& words : refusal.Says)
            EXPECT_NE(reply.Body.find(words), std::string::npos) << reply.Body;
        // A 405 must also say which methods are allowed.
        if (refusal.Status == 405)
            EXPECT_EQ(reply.Header("Allow"), "GET, HEAD");
    }
}

TEST_F(ServerApiTest, AnETagTheClientHasGets304AndHeadGetsTheHeadersAlone)
{
    const std::string target = "/v1/spinner.webp?size=32&pattern=ring&smooth";
    const THttpReply full = Get(Port(), target);
    ASSERT_EQ(full.Status, 200);
    const std::string etag = full.Header("ETag");
    // The exact tag, its weak W/ form, a list holding it after another tag, and * each give 304
    // with the tag and an empty body.
    for (const std::string& ifNoneMatch : {etag, "W/" + etag, "\"other\", " + etag, std::string("*")}) {
        const THttpReply unchanged = Get(Port(), target, {"If-None-Match: " + ifNoneMatch});
        EXPECT_EQ(unchanged.Status, 304) << ifNoneMatch;
        EXPECT_EQ(unchanged.Header("ETag"), etag);
        EXPECT_TRUE(unchanged.Body.empty());
    }
    // A tag that does not match gets the full reply.
    EXPECT_EQ(Get(Port(), target, {"If-None-Match: \"other\""}).Status, 200);

    const THttpReply head = Request(Port(), "HEAD", target);
    EXPECT_EQ(head.Status, 200);
    // HEAD reports the length of the full GET body and the same ETag and type.
    EXPECT_EQ(head.Header("Content-Length"), std::to_string(full.Body.size()));
    EXPECT_EQ(head.Header("ETag"), etag);
    EXPECT_EQ(head.Header("Content-Type"), "image/webp");
}

TEST_F(ServerApiTest, SvgIsGzippedForClientsThatTakeIt)
{
    const std::string target = "/v1/spinner.svg?pattern=spokes&size=64";
    const THttpReply plain = Get(Port(), target);
    // br is offered first, yet the reply must be gzip; gzip;q=0 refuses gzip outright.
    const THttpReply packed = Get(Port(), target, {"Accept-Encoding: br, gzip;q=0.8"});
    const THttpReply refused = Get(Port(), target, {"Accept-Encoding: gzip;q=0"});
    ASSERT_EQ(plain.Status, 200);
    ASSERT_EQ(packed.Status, 200);
    // Vary on both replies, so a cache keeps the plain and gzipped bodies apart.
    EXPECT_EQ(plain.Header("Vary"), "Accept-Encoding");
    EXPECT_EQ(packed.Header("Vary"), "Accept-Encoding");
    EXPECT_FALSE(plain.Has("Content-Encoding"));
    EXPECT_EQ(packed.Header("Content-Encoding"), "gzip");
    EXPECT_LT(packed.Body.size(), plain.Body.size());
    EXPECT_EQ(Gunzip(packed.Body), plain.Body);
    // The gzipped body gets an ETag of its own, differing from the plain one.
    EXPECT_NE(packed.Header("ETag"), plain.Header("ETag"));
    EXPECT_FALSE(refused.Has("Content-Encoding"));
    // GIF is compressed already.
    EXPECT_FALSE(Get(Port(), "/v1/spinner.gif", {"Accept-Encoding: gzip"}).Has("Content-Encoding"));
}

TEST_F(ServerApiTest, KeepAliveConnectionsServeRequestAfterRequest)
{
    // One socket for all four requests, so each reply must come back on the same connection.
    const int socket = Connect(Port());
    ASSERT_GE(socket, 0);
    for (const char* target : {"/healthz", "/v1/spinner.gif?size=16", "/v1/spinner.svg", "/healthz"}) {
        // HTTP/1.1 with no Connection header, which means keep-alive.
        const THttpReply reply = Exchange(socket, std::string("GET ") + target + " HTTP/1.1\r\nHost: x\r\n\r\n");
        EXPECT_EQ(reply.Status, 200) << target;
    }
    close(socket);
    // After the client closes, a fresh connection still gets the health reply, which must not be
    // cached.
    const THttpReply health = Get(Port(), "/healthz");
    EXPECT_EQ(health.Body, "ok\n");
    EXPECT_EQ(health.Header("Cache-Control"), "no-store");
}

} // namespace
} // namespace spinnaroo::test
