/*
 * A panel where the player types a word and is told whether the chosen lexicon has it. Typed text
 * passes through textFieldShouldInsert, which filters it and writes it to the field itself; a
 * newline or the check button leads to judgeTyped. That asks isValid, puts the verdict at the head
 * of judged_ and rewrites the result lines from it. The constructor builds everything from the top
 * down, and onEnter brings up the keyboard.
 */
#include "common/WordJudgeView.h"

#include "common/MenuWidgets.h"
#include "common/PopupParts.h"
#include "common/ScreenLayout.h"
#include "common/Utils.h"

#include "engine/Menu.h"
#include "engine/SceneManager.h"

#include <algorithm>
#include <cctype>

namespace {

// Results shown at once; older ones scroll away.
constexpr int RESULT_LINES = 7;
// Longer than any word of a 15-square board.
constexpr size_t MAX_WORD = 15;

} // namespace

// The title, the lexicon line and the field each hang from the bottom edge of the one before, so a
// change of text size moves everything below it. onClose_ is called without a test, so `close`
// must hold a function.
WordJudgeView::WordJudgeView(const std::string& lexicon, const std::string& label,
                             std::function<void()> close)
    : trie_(std::make_unique<Trie>(lexicon + ".trie")), onClose_(std::move(close)) {
    const engine::Size win = engine::SceneManager::shared().windowSize();
    const ViewPanel frame = addViewPanel(*this);
    panel_ = frame.layer;
    const float inset = frame.inset;
    const engine::Size panel = frame.size;

    const float titleSize = ScreenLayout::readable(ScreenLayout::viewTitleText.of(win.width), 1);
    const float lineSize = ScreenLayout::readable(ScreenLayout::viewLineText.of(win.width), 1);
    auto title = makePopupText(Utils::localizedString("word.judge.title"), titleSize);
    title->setAnchorPoint(engine::Point(0.5f, 1));
    title->setPosition(engine::Point(panel.width / 2, panel.height - inset / 2));
    panel_->addChild(title);
    auto lexiconLine = makePopupText(label, lineSize);
    lexiconLine->setAnchorPoint(engine::Point(0.5f, 1));
    lexiconLine->setPosition(engine::Point(panel.width / 2, title->boundingBox().minY() - inset / 4));
    panel_->addChild(lexiconLine);

    field_ = engine::TextField::create(Utils::localizedString("word.judge.placeholder"),
                                       ScreenLayout::textFont, titleSize);
    field_->setTextColor(toColor(ScreenLayout::textColour));
    field_->setShowsCaret(true);
    field_->setDelegate(this);
    field_->setAnchorPoint(engine::Point(0.5f, 1));
    field_->setPosition(engine::Point(panel.width / 2, lexiconLine->boundingBox().minY() - inset));
    panel_->addChild(field_);

    float y = field_->boundingBox().minY() - inset - lineSize;
    // The lines are created empty once and only their texts change later; their number is also the
    // limit on the results kept.
    for (int i = 0; i < RESULT_LINES; ++i, y -= lineSize * ScreenLayout::viewLineHeight) {
        auto line = makePopupText("", lineSize);
        line->setPosition(engine::Point(panel.width / 2, y));
        panel_->addChild(line);
        lines_.push_back(line);
    }

    check_ = widgets::textButton(Utils::localizedString("word.judge.check"), "",
                                 [this](engine::MenuItem*) { judgeTyped(); });
    close_ = widgets::textButton(Utils::localizedString("game.scene.review.close"), "",
                                 [this](engine::MenuItem*) { onClose_(); });
    // Shrinks but never enlarges. With a panel 1000 wide and a button 800 wide the scale is 460 /
    // 800 = 0.575. Centred at 0.27 and 0.73, two buttons of 0.46 cover 0.04 to 0.50 and 0.50 to
    // 0.96 of the width, so they meet without overlapping.
    const float scale = std::min(1.0f, panel.width * 0.46f / check_->contentSize().width);
    const float buttonHeight = check_->contentSize().height * scale;
    check_->setScale(scale);
    close_->setScale(scale);
    check_->setPosition(engine::Point(panel.width * 0.27f, inset / 2 + buttonHeight * 0.6f));
    close_->setPosition(engine::Point(panel.width * 0.73f, inset / 2 + buttonHeight * 0.6f));
    auto menu = engine::Menu::create({check_, close_});
    menu->setPosition(engine::Point(0, 0));
    panel_->addChild(menu);
}

void WordJudgeView::onEnter() {
    engine::Node::onEnter();
    field_->attachWithKeyboard();
}

WordJudgeView::~WordJudgeView() {
    if (field_) {
        // The field's delegate is this view, so it is cleared before the keyboard is detached; the
        // field cannot then call a view that is being destroyed.
        field_->setDelegate(nullptr);
        field_->detachFromKeyboard();
    }
}

// Looks the word up in upper case, so the case given does not matter; an empty word is not valid.
// The cast to unsigned char is needed because toupper is undefined for negative values.
bool WordJudgeView::isValid(const std::string& word) const {
    std::string upper;
    for (char ch : word)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return !upper.empty() && trie_->contains(upper);
}

void WordJudgeView::judgeTyped() {
    const std::string word = field_->text();
    if (word.empty()) return;
    const std::string verdict =
        Utils::localizedString(isValid(word) ? "word.judge.valid" : "word.judge.invalid");
    // The newest verdict goes first. One entry is added per call, so dropping one from the end is
    // enough: the eighth result pushes out the first.
    judged_.insert(judged_.begin(), word + ": " + verdict);
    if (judged_.size() > lines_.size()) judged_.pop_back();
    for (size_t i = 0; i < lines_.size(); ++i)
        lines_[i]->setString(i < judged_.size() ? judged_[i] : "");
    // Emptied and attached again so that the next word can be typed at once.
    field_->setText("");
    field_->attachWithKeyboard();
}

std::vector<std::string> WordJudgeView::results() const {
    return judged_;
}

// Returns false on every path, because accepted letters are put in with setText and letting the
// field insert them too would double them.
bool WordJudgeView::textFieldShouldInsert(engine::TextField*, const std::string& text) {
    if (text.empty()) return false;
    if (text[0] == '\n') {
        judgeTyped();
        return false;
    }
    // Words are letters A to Z: anything else is left out without a word; a letter
    // goes in as upper case, as the tiles show it.
    std::string upper;
    for (char ch : text) {
        unsigned char u = static_cast<unsigned char>(ch);
        // The test against 0x80 keeps out the bytes of multi-byte UTF-8 characters whatever the
        // locale says of them.
        if (u < 0x80 && std::isalpha(u)) upper += static_cast<char>(std::toupper(u));
    }
    // An insertion goes in whole or not at all: with 12 letters in the field, "QUIZ" would make 16
    // and is dropped, while "CAT" makes 15 and fits.
    if (field_->text().size() + upper.size() <= MAX_WORD) field_->setText(field_->text() + upper);
    return false;
}
