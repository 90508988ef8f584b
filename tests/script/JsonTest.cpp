/*
 * Checks how JSON texts are parsed, indexed and written back. Each test gets a value from Load or
 * by indexing an empty one, then compares what the accessors and dump give for it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "script/Json.h"

namespace {

using json::JSON;
using Class = JSON::Class;

TEST(Json, IntegersAndFloatingNumbersStayApartBothWays) {
    // A number asked for as the other kind gives zero and is not converted: 5 answers 0.0 to
    // ToFloat, and 5.0 answers 0 to ToInt. A whole floating number keeps its decimal point when
    // dumped, so 1e2 comes back as 100.0.
    const struct {
        const char* text;
        Class type;
        double asFloat;
        long asInt;
        const char* dumped;
    } cases[] = {
        {"5", Class::Integral, 0.0, 5, "5"},           {"5.0", Class::Floating, 5.0, 0, "5.0"},
        {"120.0", Class::Floating, 120.0, 0, "120.0"}, {"-3", Class::Integral, 0.0, -3, "-3"},
        {"1e2", Class::Floating, 100.0, 0, "100.0"},   {"\"a\"", Class::String, 0.0, 0, "\"a\""},
        {"true", Class::Boolean, 0.0, 0, "true"},      {"null", Class::Null, 0.0, 0, "null"},
    };
    for (const auto& c : cases) {
        const JSON value = JSON::Load(c.text);
        EXPECT_EQ(value.JSONType(), c.type) << c.text;
        EXPECT_EQ(value.ToFloat(), c.asFloat) << c.text;
        EXPECT_EQ(value.ToInt(), c.asInt) << c.text;
        EXPECT_EQ(value.dump(), c.dumped) << c.text;
    }
}

TEST(Json, BadTextsGiveNullAndNeverThrow) {
    // 300 nested arrays are refused and 200 accepted, so the depth limit lies between them.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    const std::string fine = std::string(200, '[') + std::string(200, ']');
    for (const std::string& text :
         {std::string("{"), std::string("{\"a\": }"), std::string("[1,]"), std::string("\xff"), std::string(""),
          std::string("{} {}"), deep, std::string(JSON::kMaxText + 1, ' ')}) {
        EXPECT_TRUE(JSON::Load(text).IsNull()) << text.substr(0, 20);
    }
    EXPECT_EQ(JSON::Load(fine).JSONType(), Class::Array);
    EXPECT_EQ(JSON::Load("{\"s\": \"[[[\"}").at("s").ToString(), "[[[") << "brackets in strings are no depth";
}

TEST(Json, IndexingAddsWhatIsMissingAndDumpsWithTwoSpaces) {
    JSON root;
    // Writing to index 1 of an array that does not exist yet makes one of two entries, with null
    // at index 0.
    root["groups"][1]["name"] = "Standing";
    root["groups"][1]["postures"].append(JSON{"n", "At ease", "i", "poses/I_a"});
    // JSON has no notation for NaN, so dump writes null for it.
    root["value"] = std::nan("");
    EXPECT_EQ(root.at("groups").size(), 2u);
    EXPECT_TRUE(root.at("groups").at(0).IsNull());
    EXPECT_FALSE(root.hasKey("missing"));
    EXPECT_EQ(root.dump(1, "  "),
              "{\n  \"groups\": [\n    null,\n    {\n      \"name\": \"Standing\",\n      \"postures\": [\n"
              "        {\n          \"i\": \"poses/I_a\",\n          \"n\": \"At ease\"\n        }\n      ]\n"
              "    }\n  ],\n  \"value\": null\n}");
    EXPECT_EQ(JSON::Load(root.dump()).at("groups").at(1).at("postures").at(0).at("n").ToString(), "At ease");
    EXPECT_EQ(JSON().dump(), "null");
}

}  // namespace
