/*
 * Tests resource lookup through TResourceStream. Two resources registered during static
 * initialisation, one by name and one by number, are opened through HInstance(). Missing lookups
 * throw EResNotFound with a message naming the request, and the stream reads but rejects writes. A
 * separate TResourceModule keeps its own table, where a name differing only in letter case
 * replaces the earlier entry.
 */
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

namespace spinnaroo {
namespace {

const uint8_t kGreeting[] = {'h', 'e', 'l', 'l', 'o'};
const uint8_t kNumbered[] = {1, 2, 3};
// Registrars at namespace scope register their data before any test runs, so the tests can open
// these resources by name and by number.
const TResourceRegistrar greetingResource("Greeting", RT_RCDATA, kGreeting);
const TResourceRegistrar numberedResource(7, "BLOB", kNumbered);

// Reads the whole stream from its current position into a buffer sized to the stream.
std::vector<uint8_t> ReadAll(TStream& stream)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(stream.Size()));
    stream.ReadBuffer(bytes.data(), stream.Size());
    return bytes;
}

TEST(ResourceStream, OpensResourcesRegisteredAtStartByNameAndNumber)
{
    // Both the name and the type are matched regardless of ASCII case.
    TResourceStream byName(HInstance(), "GREETING", "rcdata"); // lookup ignores ASCII case
    EXPECT_EQ(ReadAll(byName), std::vector<uint8_t>(kGreeting, kGreeting + 5));
    TResourceStream byNumber(HInstance(), 7, "BLOB");
    EXPECT_EQ(ReadAll(byNumber), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(ResourceStream, MissingResourceNamesWhatWasAskedFor)
{
    struct Case {
        const char* what;
        std::function<void()> open;
        std::string message;
    };
    // The number 7 and the string "7" are different keys, and a null module finds nothing.
    const std::vector<Case> cases = {
        {"unknown name", [] { TResourceStream s(HInstance(), "Nothing", RT_RCDATA); },
         "Resource \"Nothing\" of type RCDATA not found"},
        {"name under another type", [] { TResourceStream s(HInstance(), "Greeting", "GIF"); },
         "Resource \"Greeting\" of type GIF not found"},
        {"unknown number", [] { TResourceStream s(HInstance(), 8, "BLOB"); },
         "Resource #8 of type BLOB not found"},
        {"a number is not the name of its digits", [] { TResourceStream s(HInstance(), "7", "BLOB"); },
         "Resource \"7\" of type BLOB not found"},
        {"no module", [] { TResourceStream s(nullptr, 7, "BLOB"); }, "Resource #7 of type BLOB not found"},
    };
    // Opening without a throw is recorded as a failure; an exception other than EResNotFound
    // leaves the test.
    for (const Case& c : cases) {
        try {
            c.open();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EResNotFound& error) {
            EXPECT_EQ(error.Message(), c.message) << c.what;
        }
    }
}

TEST(ResourceStream, ReadsLikeAStreamAndRefusesWrites)
{
    TResourceStream stream(HInstance(), "Greeting", RT_RCDATA);
    EXPECT_EQ(stream.Size(), 5);
    stream.SetPosition(3);
    uint8_t two[2] = {};
    // From position 3 of 5 only 2 bytes remain, so Read returns 2; at the end Read returns 0,
    // while ReadByte throws EReadError.
    EXPECT_EQ(stream.Read(two, 10), 2);
    EXPECT_EQ(two[0], 'l');
    EXPECT_EQ(two[1], 'o');
    EXPECT_EQ(stream.Read(two, 1), 0);
    EXPECT_THROW(stream.ReadByte(), EReadError);
    EXPECT_THROW(stream.WriteByte(0), EWriteError);
    // The size stays 5 after the refused SetSize.
    EXPECT_THROW(stream.SetSize(0), EWriteError);
    EXPECT_EQ(stream.Size(), 5);
}

TEST(ResourceModule, SeparateModulesKeepTheirOwnResources)
{
    TResourceModule module;
    const uint8_t first[] = {9};
    const uint8_t second[] = {8, 8};
    module.Register("Data", RT_RCDATA, first);
    // The key compares without case, so the second registration replaces the first.
    module.Register("data", RT_RCDATA, second); // same key: replaces
    TResourceStream stream(&module, "DATA", RT_RCDATA);
    EXPECT_EQ(ReadAll(stream), (std::vector<uint8_t>{8, 8}));
    // The module does not see resources registered for HInstance().
    EXPECT_THROW(TResourceStream(&module, "Greeting", RT_RCDATA), EResNotFound);
}

} // namespace
} // namespace spinnaroo
