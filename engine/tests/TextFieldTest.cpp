// The single-line text field and the keyboard, as the name entry and the joker
// popup use them.
#include "SceneTestSupport.h"

#include "engine/Layer.h"
#include "engine/SceneManager.h"
#include "engine/TextField.h"

using namespace engine;
using scenetest::SceneTest;

namespace {

// The name entry's rules: letters only, at most 10, a new line ends a non-empty name.
class NameRules : public TextFieldDelegate {
  public:
    // Only the first byte is looked at. That is enough to refuse an accented letter, whose UTF-8
    // form starts with a byte outside A-Z and a-z.
    bool textFieldShouldInsert(TextField* f, const std::string& text) override {
        if (text[0] == '\n') return !f->text().empty();
        // The size counts bytes, which equal characters for typed text because only ASCII letters
        // get through.
        if (f->text().size() >= 10) return false;
        unsigned char c = static_cast<unsigned char>(text[0]);
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    }
    bool textFieldShouldDelete(TextField*, const std::string& gone) override {
        // Noted before the answer is given, so a refused deletion is recorded as well.
        deleted += gone;
        return allowDelete;
    }
    void textFieldDidDetach(TextField*) override { ++detached; }
    void textFieldDidAttach(TextField*) override { ++attached; }
    std::string deleted;
    bool allowDelete = true;
    int attached = 0, detached = 0;
};

class KeyboardWatcher : public Layer {
  public:
    void keyboardWillShow(const Rect& frame) override { frames.push_back(frame); }
    std::vector<Rect> frames;
};

} // namespace

TEST_F(SceneTest, TheDelegateDecidesEveryInsertionAndANewLineEndsTheEntry) {
    auto field = TextField::create("Name", "univers_condensed.ttf", 20);
    NameRules rules;
    field->setDelegate(&rules);
    root()->addChild(field);

    // Nothing is typed into a field that does not hold the keyboard.
    view->type("x");
    EXPECT_EQ(field->text(), "");

    EXPECT_TRUE(field->attachWithKeyboard());
    EXPECT_EQ(rules.attached, 1);
    // Only "A" and "b" pass. The new line comes first, while the text is still empty, and so must
    // not end the entry.
    for (const char* typed : {"\n", "1", " ", "\xc3\xa9", "A", "b", "?"})
        view->type(typed);
    EXPECT_EQ(field->text(), "Ab");
    EXPECT_TRUE(field->isAttached()) << "a new line on an empty name must be refused";

    // Two letters are already there, so eight of the twelve fit before the limit of ten stops the
    // rest.
    for (int i = 0; i < 12; ++i)
        view->type("z");
    EXPECT_EQ(field->text(), "Abzzzzzzzz");

    view->type("\n");
    EXPECT_FALSE(field->isAttached());
    EXPECT_EQ(rules.detached, 1);
    EXPECT_EQ(field->text(), "Abzzzzzzzz") << "the new line is never part of the text";
}

TEST_F(SceneTest, DeletionGoesBackOneCharacterUnlessRefused) {
    auto field = TextField::create("?", "univers_condensed.ttf", 20);
    NameRules rules;
    field->setDelegate(&rules);
    // Text set by the program does not go through the delegate, whose rules would refuse the last
    // letter if it were typed.
    field->setText("Zo\xc3\xa9");
    root()->addChild(field);
    field->attachWithKeyboard();

    view->deleteBackward();
    EXPECT_EQ(field->text(), "Zo");
    EXPECT_EQ(rules.deleted, "\xc3\xa9") << "a whole UTF-8 character goes at once";
    rules.allowDelete = false;
    view->deleteBackward();
    EXPECT_EQ(field->text(), "Zo");
    rules.allowDelete = true;
    // Three deletions for two remaining characters: the last one meets an empty text and must
    // change nothing.
    view->deleteBackward();
    view->deleteBackward();
    view->deleteBackward();
    EXPECT_EQ(field->text(), "");
}

TEST_F(SceneTest, ThePlaceholderShowsInItsOwnColourWhileTheTextIsEmpty) {
    auto field = TextField::create("Your name", "univers_condensed.ttf", 20);
    field->setTextColor(Color3B{0, 0, 0});
    field->setPlaceholderColor(Color3B{130, 130, 130});
    // string() is what the field shows, the placeholder included, while text() is only what was
    // entered.
    EXPECT_EQ(field->string(), "Your name");
    EXPECT_EQ(field->color(), (Color3B{130, 130, 130}));
    // Kept before the text changes, because the same field is measured again for "Al"; the
    // narrower result shows that the size follows what is shown.
    float placeholderWidth = field->contentSize().width;
    field->setText("Al");
    EXPECT_EQ(field->string(), "Al");
    EXPECT_EQ(field->color(), (Color3B{0, 0, 0}));
    EXPECT_LT(field->contentSize().width, placeholderWidth);
    field->setText("");
    EXPECT_EQ(field->string(), "Your name");
}

TEST_F(SceneTest, ScreensHearTheKeyboardAboutToShowWithItsFrame) {
    auto screen = make<KeyboardWatcher>();
    // Set before any field attaches, since the first notice is expected to be recorded.
    screen->setKeyboardNoticesEnabled(true);
    root()->addChild(screen);
    auto first = TextField::create("?", "univers_condensed.ttf", 20);
    auto second = TextField::create("?", "univers_condensed.ttf", 20);
    screen->addChild(first);
    screen->addChild(second);

    first->attachWithKeyboard();
    ASSERT_EQ(screen->frames.size(), 1u);
    EXPECT_EQ(screen->frames[0].size.height, 0) << "the desktop keyboard covers nothing";
    EXPECT_EQ(screen->frames[0].size.width, 640);

    // One field holds the keyboard at a time.
    second->attachWithKeyboard();
    EXPECT_FALSE(first->isAttached());
    EXPECT_TRUE(second->isAttached());
    second->detachFromKeyboard();
    EXPECT_FALSE(SceneManager::shared().keyboard().isShown());

    // Giving up the keyboard and taking it again shows it again (a tap outside
    // the name popup).
    second->attachWithKeyboard();
    // One notice for each attachment: the first field, the second, and the second again after it
    // let go. Detaching adds none.
    EXPECT_EQ(screen->frames.size(), 3u);
}
