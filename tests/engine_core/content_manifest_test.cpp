// SPDX-License-Identifier: MIT
// The content manifest: the one list of search paths, sheets and outline files.
#include "engine/content_manifest.h"

#include <gtest/gtest.h>

namespace {

// Repeated keywords append in file order, so "elements_1" comes before "character". A # ends the
// useful part of a line wherever it stands, which is why "# first" is not taken for a second name.
TEST(ContentManifest, ReadsEntriesInOrderAndSkipsCommentsAndBlankLines) {
    engine::ContentManifest m;
    std::string error;
    ASSERT_TRUE(
        engine::parseContentManifest("# made by the generator\n\nsearch ui/pics\nsheet elements_1  # first\n"
                                     "sheet character\nshapes linesphysics\n",
                                     &m, &error))
        << error;
    EXPECT_EQ(m.searchPaths, std::vector<std::string>{"ui/pics"});
    EXPECT_EQ(m.sheets, (std::vector<std::string>{"elements_1", "character"}));
    EXPECT_EQ(m.shapeFiles, std::vector<std::string>{"linesphysics"});
}

TEST(ContentManifest, RefusesMalformedLinesNamingTheLine) {
    struct Case {
        const char* text;
        const char* reason;
    };
    for (Case c : {Case{"sheet a\nbogus b\n", "line 2: unknown entry 'bogus'"},
                   {"sheet\n", "line 1: expected 'sheet NAME'"},
                   {"sheet a b\n", "line 1: expected 'sheet NAME'"},
                   {"search ../../etc\n", "line 1: '../../etc' leaves the content root"},
                   {"shapes /abs/path\n", "line 1: '/abs/path' leaves the content root"}}) {
        SCOPED_TRACE(c.text);
        engine::ContentManifest m;
        m.sheets = {"kept"};
        std::string error;
        EXPECT_FALSE(engine::parseContentManifest(c.text, &m, &error));
        EXPECT_EQ(error, c.reason);
        EXPECT_EQ(m.sheets, std::vector<std::string>{"kept"})
            << "a refused manifest leaves the old one alone";
    }
}

}  // namespace
