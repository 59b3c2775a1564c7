// Sprites, atlases and labels: sizes come from the real atlas and the real
// fonts, and whatever is missing gives an empty node and a log line.
#include "SceneTestSupport.h"

#include "engine/Label.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"

#include <SDL_ttf.h>
#include <fstream>

using namespace engine;
using scenetest::LogCatcher;
using scenetest::SceneTest;

TEST_F(SceneTest, SpritesTakeTheirSizeFromTheAtlasAndTheScaleFactor) {
    auto red = Sprite::createWithSpriteFrameName("red.png");
    EXPECT_EQ(red->contentSize(), Size(32, 32));
    EXPECT_EQ(red->spriteFrame().rect, Rect(0, 0, 32, 32));
    auto blue = Sprite::createWithSpriteFrameName("blue.png");
    EXPECT_EQ(blue->spriteFrame().rect, Rect(32, 8, 32, 24));
    EXPECT_EQ(blue->texture(), red->texture()) << "frames of one atlas share its texture";

    // Art of a set drawn for twice the window's points covers half as many points.
    SceneManager::shared().setContentScaleFactor(2);
    // The sources are 16 x 8 and 10 x 20 pixels; divided by the factor 2 they cover 8 x 4 and 5 x
    // 10 points.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("green.png")->contentSize(), Size(8, 4));
    EXPECT_EQ(Sprite::create("picture.png")->contentSize(), Size(5, 10));

    auto batch = SpriteBatchNode::create("atlas.png");
    // The batch names the image file while the sprite got its texture through a frame, yet both
    // must end up with the same texture object, since belonging to a batch depends on it.
    EXPECT_EQ(batch->texture(), red->texture());
    batch->addChild(red);
    EXPECT_EQ(red->parent(), batch.get());
    LogCatcher log;
    batch->addChild(Sprite::create("picture.png"));
    // Only red is counted: the second addChild leaves the batch as it was.
    EXPECT_EQ(batch->children().size(), 1u) << "a sprite of another image does not belong in the batch";
}

TEST_F(SceneTest, MissingPicturesGiveEmptySpritesAndALogLine) {
    LogCatcher log;
    // The result is a usable object and not null, so the lines below can call it without a check.
    auto noFrame = Sprite::createWithSpriteFrameName("nowhere.png");
    EXPECT_EQ(noFrame->contentSize(), Size(0, 0));
    EXPECT_EQ(noFrame->texture(), nullptr);
    EXPECT_TRUE(log.contains("nowhere.png"));
    auto noImage = Sprite::create("missing.png");
    EXPECT_EQ(noImage->contentSize(), Size(0, 0));
    EXPECT_TRUE(log.contains("missing.png"));
    // An empty sprite still places and holds children like any node.
    noImage->addChild(Node::create());
    root()->addChild(noImage);
    view->advance(0);

    // A frame list with a rectangle outside its image keeps the other frames.
    SpriteFrameCache::shared().clear();
    // The fixture list holds four frames. outside.png starts at x 60 and is 32 wide, so it would
    // end at 92 in an image 64 wide; the other three are counted. The cache is cleared first
    // because SetUp has already loaded the same list.
    EXPECT_EQ(SpriteFrameCache::shared().addFramesFromFile("atlas.plist", "atlas.png"), 3);
    EXPECT_TRUE(log.contains("outside.png"));
    EXPECT_FALSE(SpriteFrameCache::shared().find("outside.png"));
    EXPECT_EQ(SpriteFrameCache::shared().addFramesFromFile("nothing.plist", "atlas.png"), 0);
    EXPECT_EQ(SpriteFrameCache::shared().addFramesFromFile("atlas.png", "atlas.png"), 0)
        << "a PNG is no frame list";
}

// Each case is written out as a file and loaded against the fixture atlas. Damage to the document
// as a whole loses every frame, while damage to one entry loses that entry alone.
TEST_F(SceneTest, DamagedFrameListsAreLoggedAndKeepTheirSoundFrames) {
    // x and w come in as whole elements, not as numbers, so that a case can change the type of a
    // value as well as its size.
    auto frame = [](const std::string& name, const std::string& x, const std::string& w) {
        return "<key>" + name + "</key><dict><key>x</key>" + x +
               "<key>y</key><integer>0</integer><key>w</key>" + w + "<key>h</key><integer>8</integer></dict>";
    };
    const std::string sound = frame("sound.png", "<integer>0</integer>", "<integer>8</integer>");
    auto list = [](const std::string& frames) {
        return "<plist><dict><key>frames</key><dict>" + frames + "</dict></dict></plist>";
    };
    struct Case {
        std::string name, body;
        bool keepsSound;
    };
    const Case cases[] = {
        {"truncated", "<plist><dict><key>frames</key><dict>" + sound, false},
        {"frames-not-a-dictionary", "<plist><dict><key>frames</key><array/></dict></plist>", false},
        {"no-frames", "<plist><dict><key>other</key><dict/></dict></plist>", false},
        {"x-as-text", list(sound + frame("huge.png", "<string>0</string>", "<integer>8</integer>")), true},
        // x + w beyond the largest integer: refused, not wrapped around into range.
        {"overflowing",
         list(sound + frame("huge.png", "<integer>1</integer>", "<integer>9223372036854775807</integer>")),
         true},
        {"frame-not-a-dictionary", list(sound + "<key>huge.png</key><string>x</string>"), true},
    };
    for (const Case& c : cases) {
        std::string file = c.name + ".plist";
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before it is loaded below.
        std::ofstream(scenetest::fixtureAssets() + file) << c.body;
        // Without this, a sound.png kept from an earlier case would satisfy the find below.
        SpriteFrameCache::shared().clear();
        // A new catcher for each case starts with no lines, so the log check cannot pass on a line
        // from the case before.
        LogCatcher log;
        EXPECT_EQ(SpriteFrameCache::shared().addFramesFromFile(file, "atlas.png"), c.keepsSound ? 1 : 0)
            << c.name;
        EXPECT_FALSE(log.lines().empty()) << c.name << " was taken without a word";
        EXPECT_EQ(SpriteFrameCache::shared().find("sound.png").has_value(), c.keepsSound) << c.name;
        // Holds in every case, whether huge.png was refused or was never in the list.
        EXPECT_EQ(Sprite::createWithSpriteFrameName("huge.png")->contentSize(), Size(0, 0)) << c.name;
    }
}

TEST_F(SceneTest, LabelsAreMeasuredWithTheirFont) {
    auto label = Label::create("Lexora", "univers_condensed.ttf", 30);
    ASSERT_TRUE(label->hasFont());
    // The same font opened directly gives the same figures.
    TTF_Font* font = TTF_OpenFont((scenetest::fixtureAssets() + "univers_condensed.ttf").c_str(), 30);
    ASSERT_NE(font, nullptr);
    int w = 0, h = 0;
    TTF_SizeUTF8(font, "Lexora", &w, &h);
    EXPECT_EQ(label->contentSize().width, float(w));
    // The height is the font's line skip, not the text height that TTF_SizeUTF8 puts in h. This is
    // what lets the heights of several lines add up evenly.
    EXPECT_EQ(label->contentSize().height, float(TTF_FontLineSkip(font)));
    TTF_CloseFont(font);

    float before = label->contentSize().width;
    label->setString("Lexora Lexora");
    EXPECT_GT(label->contentSize().width, before);
    label->setFontSize(15);
    // Twice the text at half the font size is about as wide as the first label. Had the new font
    // size been ignored, two words and a space at size 30 would exceed before * 2.
    EXPECT_LT(label->contentSize().width, before * 2);

    // A font name without extension is the ".ttf" of that name.
    EXPECT_TRUE(Label::create("A", "Helvetica-Bold", 12)->hasFont());

    // With a scale factor of 2 the text is drawn with twice the pixels over the
    // same points.
    float oneX = Label::create("Board", "univers_condensed.ttf", 20)->contentSize().width;
    SceneManager::shared().setContentScaleFactor(2);
    float twoX = Label::create("Board", "univers_condensed.ttf", 20)->contentSize().width;
    // Glyph widths are rounded to pixels, so text measured at twice the size and halved can differ
    // slightly; hence a tolerance of 2 points and not equality.
    EXPECT_NEAR(twoX, oneX, 2);
}

TEST_F(SceneTest, ABoxWidthWrapsTheTextIntoLinesThatFit) {
    std::string text = "The tiles left on the racks are charged at the end of the game";
    auto label = Label::create(text, "univers_condensed.ttf", 20, 150, TextAlignment::Left);
    // With a box width the label reports the box itself, not its widest line.
    EXPECT_EQ(label->contentSize().width, 150);
    ASSERT_GT(label->lines().size(), 2u);
    std::string joined;
    for (auto& line : label->lines()) {
        // Each line is measured again as a label without a box, so the check does not rely on the
        // wrapping code's own sums.
        EXPECT_LE(Label::create(line, "univers_condensed.ttf", 20)->contentSize().width, 150) << line;
        joined += (joined.empty() ? "" : " ") + line;
    }
    // Joining the lines with single spaces must give the text back, which shows that no word was
    // lost, repeated or cut, and that the spaces at the breaks are not kept in the lines.
    EXPECT_EQ(joined, text);
    auto oneLine = Label::create(text, "univers_condensed.ttf", 20);
    EXPECT_NEAR(label->contentSize().height, oneLine->contentSize().height * float(label->lines().size()),
                0.01);

    // Explicit new lines start paragraphs; a word wider than the box is cut.
    auto rules = Label::create("Goal\n\nScoring", "univers_condensed.ttf", 20, 300, TextAlignment::Center);
    // The two newlines in a row leave an empty line between the paragraphs, and it counts as a
    // line.
    EXPECT_EQ(rules->lines(), (std::vector<std::string>{"Goal", "", "Scoring"}));
    auto narrow = Label::create("Wwwwwwwwwwwwwwww", "univers_condensed.ttf", 20, 40);
    // There is no space to break at, so more than one line means the word itself was split. None
    // of the pieces may be empty.
    EXPECT_GT(narrow->lines().size(), 1u);
    for (auto& line : narrow->lines())
        EXPECT_FALSE(line.empty());
}

TEST_F(SceneTest, AMissingFontGivesAnEmptyLabel) {
    LogCatcher log;
    auto label = Label::create("Hello", "no_such_font", 20);
    EXPECT_FALSE(label->hasFont());
    EXPECT_EQ(label->contentSize(), Size(0, 0));
    // The name had no extension, so the log shows the file name that was looked for, with ".ttf"
    // added.
    EXPECT_TRUE(log.contains("no_such_font.ttf"));
    // Changing the text and running a frame must both work without a font, and the size stays
    // zero.
    label->setString("Still nothing");
    root()->addChild(label);
    view->advance(0);
    EXPECT_EQ(label->contentSize(), Size(0, 0));
}

TEST_F(SceneTest, AnImageClaimingMoreThanATextureIsRefusedBeforeItIsDecoded) {
    // A PNG header of 65535 x 65535 pixels and nothing after it: decoding it
    // would first ask for 17 GB.
    const unsigned char header[] = {0x89, 'P', 'N',  'G',  '\r', '\n', 0x1A, '\n', 0,    0,
                                    0,    13,  'I',  'H',  'D',  'R',  0,    0,    0xFF, 0xFF,
                                    0,    0,   0xFF, 0xFF, 8,    6,    0,    0,    0};
    // The length is passed explicitly because the header contains zero bytes, which would end it
    // early if it were written as a C string. The temporary stream closes the file before the
    // sprite is created.
    std::ofstream(scenetest::fixtureAssets() + "huge.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(header), sizeof header);
    LogCatcher log;
    auto sprite = Sprite::create("huge.png");
    EXPECT_EQ(sprite->contentSize(), Size(0, 0));
    EXPECT_EQ(sprite->texture(), nullptr);
    // Decoding a file without pixel data would fail as well and also leave an empty sprite. Only
    // this message, with the dimensions in it, shows that the size check did the refusing.
    EXPECT_TRUE(log.contains("huge.png is 65535 x 65535 pixels, larger than a texture can be"));
}
