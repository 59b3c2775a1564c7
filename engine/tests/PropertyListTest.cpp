// The property-list reader.
#include "engine/PropertyList.h"

#include <gtest/gtest.h>
#include <limits>

using engine::PropertyList;

TEST(PropertyList, ReadsNestedDictionariesArraysAndScalars) {
    auto list = PropertyList::parse(R"(<?xml version="1.0"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "x">
<plist version="1.0"><dict>
  <key>commons.ok</key><dict><key>fr</key><string>D'accord</string><key>en</key><string>OK &amp; go</string></dict>
  <key>n</key><integer>-42</integer>
  <key>r</key><real>1.5</real>
  <key>huge</key><real>-1e300</real>
  <key>nan</key><real>nan</real>
  <key>yes</key><true/>
  <key>list</key><array><string>a</string><integer>7</integer></array>
  <key>empty</key><string></string>
</dict></plist>)");
    // ASSERT and not EXPECT, because the lines below dereference the result.
    ASSERT_TRUE(list);
    // The dot is part of the key: find matches the whole name and does not walk a path.
    const PropertyList* ok = list->find("commons.ok");
    ASSERT_TRUE(ok && ok->isDictionary());
    EXPECT_EQ(ok->find("en")->string(), "OK & go");
    EXPECT_EQ(ok->find("fr")->string(), "D'accord");
    EXPECT_EQ(ok->find("de"), nullptr);
    EXPECT_EQ(list->find("n")->integer(), -42);
    EXPECT_DOUBLE_EQ(list->find("r")->real(), 1.5);
    // A real read as an integer drops its fraction: 1.5 gives 1, where rounding would give 2.
    EXPECT_EQ(list->find("r")->integer(), 1);
    // -1e300 is far below the range of long long, and converting it directly is undefined in C++,
    // so the reader gives the smallest value instead. NaN has no nearest integer and gives 0.
    EXPECT_EQ(list->find("huge")->integer(), std::numeric_limits<long long>::min());
    EXPECT_EQ(list->find("nan")->integer(), 0);
    EXPECT_TRUE(list->find("yes")->boolean());
    ASSERT_EQ(list->find("list")->array().size(), 2u);
    EXPECT_EQ(list->find("list")->array()[1].integer(), 7);
    EXPECT_EQ(list->find("empty")->string(), "");
    // Asking a value for the wrong type gives the empty value, not garbage.
    EXPECT_EQ(list->find("n")->string(), "");
    // The same holds for a container: a dictionary asked for an integer gives 0.
    EXPECT_EQ(ok->integer(), 0);
}

TEST(PropertyList, RefusesDamagedDocumentsWithAReason) {
    const char* damaged[] = {
        "",
        "<plist><dict><key>a</key>",                                        // cut off
        "<dict><key>a</key><string>b</string></dict>",                      // no plist root
        "<plist><dict><key>a</key></dict></plist>",                         // key without value
        "<plist><dict><string>a</string></dict></plist>",                   // value without key
        "<plist><dict><key>x</key><integer>12abc</integer></dict></plist>", // not a number
        "<plist><dict><key>x</key><blob/></dict></plist>",                  // unknown kind
    };
    // A refusal has two parts, and both are checked: no value comes back, and the error text is
    // filled in.
    for (const char* doc : damaged) {
        std::string error;
        EXPECT_FALSE(PropertyList::parse(doc, &error)) << doc;
        EXPECT_FALSE(error.empty()) << doc;
    }
    // The 5000 opening tags are all closed again, so the document is well formed and its depth is
    // the only ground for refusing it. The search for "deeply" makes sure that this was the reason
    // given.
    std::string deep = "<plist>";
    for (int i = 0; i < 5000; ++i)
        deep += "<array>";
    for (int i = 0; i < 5000; ++i)
        deep += "</array>";
    std::string error;
    EXPECT_FALSE(PropertyList::parse(deep + "</plist>", &error));
    EXPECT_NE(error.find("deeply"), std::string::npos) << error;
}
