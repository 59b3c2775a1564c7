/*
 * Shows the help screen as two window-wide views side by side on one sliding strip: a column of
 * buttons on the left, the rules with chapter tabs and a scrolling text on the right. Moving the
 * strip between x = 0 and minus the window's width chooses the view. The button callbacks check
 * state_ first, and those that switch view or leave set it before the movement starts, so a press
 * that comes in the wrong state does nothing. The constructor lays each view out from the top
 * down, every element taking its height from the one above it.
 */
#include "menus/HelpScene.h"

#include "Constants.h"
#include "PlatformBridge.h"
#include "common/MenuWidgets.h"
#include "common/PopupParts.h"
#include "common/ScreenChange.h"
#include "common/ScreenLayout.h"
#include "common/Utils.h"
#include "engine/Action.h"
#include "engine/Menu.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "menus/MainScene.h"

#include <algorithm>

namespace {

// Shared by the strip and the rules text. A change of chapter takes two slides, out and back, so
// 0.6 s in all.
constexpr float SLIDE_SECONDS = 0.3f;

} // namespace

HelpScene::HelpScene() {
    engine::SceneManager& manager = engine::SceneManager::shared();
    winSize_ = manager.windowSize();
    scaleFactor_ = manager.contentScaleFactor();
    const float W = winSize_.width, H = winSize_.height;
    Utils::loadSprites(this);
    setBackKeyEnabled(true);
    registerForTouches(0, false);
    state_ = HELP_STATE_NORMAL;

    auto background = engine::Sprite::createWithSpriteFrameName("background.png");
    background->setAnchorPoint(engine::Point(0, 0));
    addChild(background);
    strip_ = engine::Node::create();
    addChild(strip_);
    // This label is only measured and never added to the scene. unit_, half a title's height, has
    // to be known before addTitleAndSeparator and the text area, which all space themselves by it.
    unit_ =
        widgets::localizedLabel("help.scene.title.label", ScreenLayout::titleSize(W))->contentSize().height /
        2;

    // The home button stays put while the strip slides under it.
    auto home = widgets::imageButton("home_icon.png", "home_icon.png",
                                     [this](engine::MenuItem*) { mainMenuCallback(); });
    engine::Size iconSize = home->contentSize();
    home->setAnchorPoint(engine::Point(0, 1));
    home->setPosition(engine::Point(iconSize.width / 10, H - iconSize.height / 10));
    auto homeMenu = engine::Menu::create({home});
    homeMenu->setPosition(engine::Point(0, 0));
    addChild(homeMenu, 1);
    homeButton_ = home;

    mainView_ = engine::Node::create();
    strip_->addChild(mainView_);
    float y = addTitleAndSeparator(mainView_, "help.scene.title.label") - unit_;
    storeButton_ = addButton(mainView_, "help.scene.button.store", y, &HelpScene::redirectStoreCallback);
    y = storeButton_->boundingBox().minY() - unit_;
    contactButton_ = addButton(mainView_, "help.scene.button.contact", y, &HelpScene::redirectMailCallback);
    y = contactButton_->boundingBox().minY() - unit_;
    rulesButton_ = addButton(mainView_, "help.scene.button.rules", y, &HelpScene::redirectRulesCallback);

    rulesView_ = engine::Node::create();
    // One window to the right of mainView_, so it is out of sight until slideStripTo(-W) brings it
    // to x = 0.
    rulesView_->setPosition(engine::Point(W, 0));
    strip_->addChild(rulesView_);
    addChapitersButtons(addTitleAndSeparator(rulesView_, "help.scene.title.rules") - unit_);
    // The order of these calls matters: the text area fills what is left below the tabs, and the
    // mask is then cut from the text area's bounding box.
    addRulesTextArea(tabs_.front()->boundingBox().minY() - unit_);
    addBackgroundHiddenTextArea();
}

// Both elements hang from their top centre, one unit_ apart. The returned height is the
// separator's upper edge, so a caller that subtracts unit_ is measuring from there and not from
// its lower edge.
float HelpScene::addTitleAndSeparator(engine::Node* view, const char* key) {
    const float W = winSize_.width;
    auto title = widgets::localizedLabel(key, ScreenLayout::titleSize(W));
    title->setAnchorPoint(engine::Point(0.5f, 1));
    title->setPosition(engine::Point(W / 2, winSize_.height - unit_));
    view->addChild(title);
    auto separator = engine::Sprite::createWithSpriteFrameName("separator.png");
    separator->setAnchorPoint(engine::Point(0.5f, 1));
    separator->setPosition(engine::Point(W / 2, title->boundingBox().minY() - unit_));
    view->addChild(separator);
    return separator->boundingBox().maxY();
}

engine::MenuItem* HelpScene::addButton(engine::Node* view, const char* key, float y,
                                       void (HelpScene::*action)()) {
    auto button = widgets::textButton(Utils::localizedString(key), "button_deselected.png",
                                      [this, action](engine::MenuItem*) { (this->*action)(); });
    button->setAnchorPoint(engine::Point(0.5f, 1));
    button->setPosition(engine::Point(winSize_.width / 2, y));
    auto menu = engine::Menu::create({button});
    // With the menu at the view's origin, a button's bounding box is also in view coordinates. The
    // constructor relies on that when it places the next button under minY() of the last one.
    menu->setPosition(engine::Point(0, 0));
    view->addChild(menu);
    return button;
}

// Gives each chapter an equal column and centres a narrower tab in it. With W = 400, four chapters
// and a share of 0.9, a column is 100 wide and a tab 90, so tab 1 starts at 100 + 5 = 105. The tag
// is the chapter's index, which updateRulesTextArea uses to find the text.
void HelpScene::addChapitersButtons(float y) {
    const float W = winSize_.width;
    const int n = tableSize(HELP_CHAPITERS);
    const float column = W / static_cast<float>(n);
    const engine::Size tab(column * ScreenLayout::helpTabShare, ScreenLayout::helpTabHeight.of(W));
    auto menu = engine::Menu::create();
    menu->setPosition(engine::Point(0, 0));
    for (int j = 0; j < n; ++j) {
        auto normal = engine::ColorLayer::create(engine::Color4B{0, 0, 0, 255}, tab.width, tab.height);
        normal->setOpacity(ScreenLayout::helpTabOpacity);
        auto selected =
            engine::ColorLayer::create(engine::Color4B{255, 255, 255, 255}, tab.width, tab.height);
        selected->setOpacity(ScreenLayout::helpTabOpacity);
        auto item = engine::MenuItem::create(
            normal, selected, nullptr, [this](engine::MenuItem* tab) { chapiterSelectedCallback(tab); });
        // One caption over both images, so the tab's dimming does not dim its text.
        auto caption = widgets::localizedLabel(HELP_CHAPITERS[j], ScreenLayout::helpTabCaption.of(W));
        caption->setPosition(engine::Point(tab.width / 2, tab.height / 2));
        item->addChild(caption, 1);
        item->setAnchorPoint(engine::Point(0, 1));
        item->setPosition(engine::Point(j * column + (1 - ScreenLayout::helpTabShare) / 2 * column, y));
        item->setTag(j);
        menu->addChild(item);
        tabs_.push_back(item);
    }
    rulesView_->addChild(menu);
    // The first tab is lit by hand to match HELP_TEXTS[0], which addRulesTextArea shows at the
    // start.
    selectedChapter_ = tabs_.front();
    selectedChapter_->selected();
}

void HelpScene::addRulesTextArea(float y) {
    const float W = winSize_.width;
    // y is both the area's top and its height, since it stands on the window's bottom edge. The
    // clamp keeps the height from going negative when the tabs leave no room.
    textArea_ = engine::ColorLayer::create(engine::Color4B{0, 0, 0, 255}, W - unit_, std::max(0.0f, y));
    textArea_->setOpacity(ScreenLayout::helpTextAreaOpacity);
    textArea_->setPosition(engine::Point(unit_, 0));
    scrollNode_ = engine::Node::create();
    textArea_->addChild(scrollNode_);
    engine::Size area = textArea_->contentSize();
    textLabel_ = engine::Label::create(Utils::localizedString(HELP_TEXTS[0]), ScreenLayout::textFont,
                                       ScreenLayout::helpText.of(W), ScreenLayout::helpTextRoom * area.width,
                                       engine::TextAlignment::Left);
    textLabel_->setColor(toColor(ScreenLayout::textColour));
    textLabel_->setAnchorPoint(engine::Point(0, 1));
    textLabel_->setPosition(engine::Point(ScreenLayout::helpTextMargin * area.width,
                                          area.height - ScreenLayout::helpTextMargin * area.width));
    scrollNode_->addChild(textLabel_);
    // Drawn lowest in the view: the mask at -1 covers text scrolled above the area, and the title
    // and tabs at 0 stay visible over the mask.
    rulesView_->addChild(textArea_, -2);
}

void HelpScene::addBackgroundHiddenTextArea() {
    // The same background as lies under it, cut to the strip between the text
    // area's top and the window's top: the text scrolling up disappears under it.
    auto frame = engine::SpriteFrameCache::shared().find("background.png");
    if (!frame || !frame->texture) return;
    const float k = scaleFactor_;
    const float backgroundHeight = frame->rect.size.height / k;
    const engine::Rect area = textArea_->boundingBox();
    const float top = std::min(winSize_.height, backgroundHeight);
    if (top <= area.maxY()) return;
    // The cut is in texture pixels counted from the frame's top, while the layout is in points
    // counted from the bottom. With k = 2, a background 500 high, a window 480 high and the area's
    // top at 300, the cut skips (500 - 480) * 2 = 40 rows and takes (480 - 300) * 2 = 360. The
    // width is limited to what the frame still has to the right of the area's left edge.
    engine::Rect cut(
        frame->rect.origin.x + area.minX() * k, frame->rect.origin.y + (backgroundHeight - top) * k,
        std::min(area.size.width * k, frame->rect.size.width - area.minX() * k), (top - area.maxY()) * k);
    auto mask = engine::Sprite::createWithTexture(frame->texture.get(), cut);
    mask->setAnchorPoint(engine::Point(0, 0));
    mask->setPosition(engine::Point(area.minX(), area.maxY()));
    rulesView_->addChild(mask, -1);
}

void HelpScene::slideStripTo(float x) {
    // From wherever a slide under way has got to: a quick second press still
    // ends on a whole view.
    strip_->stopAllActions();
    strip_->runAction(engine::MoveTo::create(SLIDE_SECONDS, engine::Point(x, 0)));
}

// Serves as home or as back depending on the view: it leaves for the main menu from the buttons,
// but from the rules it only slides back to them.
void HelpScene::mainMenuCallback() {
    if (state_ == HELP_STATE_NORMAL) {
        state_ = HELP_STATE_LEAVING;
        changeScreen(this, MainScene::create());
    } else if (state_ == HELP_STATE_RULES) {
        state_ = HELP_STATE_NORMAL;
        slideStripTo(0);
    }
}

void HelpScene::redirectStoreCallback() {
    if (state_ != HELP_STATE_NORMAL) return;
    openURL(HELP_STORE_LINK);
    watchLink(HELP_STORE_LINK);
}

void HelpScene::redirectMailCallback() {
    if (state_ != HELP_STATE_NORMAL) return;
    openMail(HELP_CONTACT_ADDRESS);
    watchLink(HELP_CONTACT_ADDRESS);
}

// Polls the opener every 0.2 s until it reports something other than 0 or 5 s have been waited. A
// negative status is a failure, and it is reported only if the player is still on the button view
// by then.
void HelpScene::watchLink(const std::string& address, float waited) {
    constexpr float STEP = 0.2f, PATIENCE = 5.0f;
    const int status = linkOpenStatus();
    if (status == 0 && waited < PATIENCE) {
        // The lambda copies address, because the string the caller passed may be gone when the
        // delay ends.
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(STEP),
             engine::CallFunc::create([=, this] { watchLink(address, waited + STEP); })}));
        return;
    }
    // Still running after a while: an opener that waits on the browser, taken as opened.
    if (status >= 0 || state_ != HELP_STATE_NORMAL) return;
    popups_.open(
        MessagePopup::create(Utils::localizedString("help.scene.link.failed.title"),
                             fillFormat(Utils::localizedString("help.scene.link.failed.format"), address),
                             popups_.closingThen()),
        {HELP_STATE_MESSAGE, popups_.closingThen()});
}

void HelpScene::redirectRulesCallback() {
    if (state_ != HELP_STATE_NORMAL) return;
    state_ = HELP_STATE_RULES;
    slideStripTo(-winSize_.width);
}

void HelpScene::chapiterSelectedCallback(engine::MenuItem* tab) {
    if (state_ != HELP_STATE_RULES || !tab) {
        // The menu's release unselected it; the shown chapter stays lit.
        if (selectedChapter_) selectedChapter_->selected();
        return;
    }
    if (tab == selectedChapter_) {
        tab->selected();
        return;
    }
    // Drops a chapter change still in progress, including its pending text update, so only the
    // last tab pressed decides the text. The area then leaves past the right edge, and the text is
    // replaced while it cannot be seen.
    textArea_->stopAllActions();
    selectedChapter_->unselected();
    selectedChapter_ = tab;
    selectedChapter_->selected();
    textArea_->runAction(engine::Sequence::create(
        {engine::MoveTo::create(SLIDE_SECONDS, engine::Point(1.2f * winSize_.width, 0)),
         engine::CallFunc::create([this] { updateRulesTextArea(); })}));
}

void HelpScene::updateRulesTextArea() {
    // The tag indexes HELP_TEXTS, so that table has to keep the order of HELP_CHAPITERS. Resetting
    // the scroll makes the new chapter start at its first line.
    textLabel_->setString(Utils::localizedString(HELP_TEXTS[selectedChapter_->tag()]));
    scrollNode_->setPosition(engine::Point(0, 0));
    textArea_->runAction(engine::MoveTo::create(SLIDE_SECONDS, engine::Point(unit_, 0)));
}

bool HelpScene::touchBegan(engine::Touch* touch, engine::Event*) {
    moved_ = false;
    if (state_ == HELP_STATE_LEAVING) return false;
    // The area's box is in rulesView_ coordinates, so the touch is converted to them. While the
    // button view is at rest, this also refuses its touches: the conversion gives them a negative
    // x, left of the area.
    return textArea_->boundingBox().containsPoint(rulesView_->convertTouchToNodeSpace(*touch));
}

void HelpScene::touchMoved(engine::Touch* touch, engine::Event*) {
    moved_ = true;
    scrollText(touch->locationInView().y - touch->previousLocationInView().y);
}

bool HelpScene::wheelScrolled(engine::Point location, float dy) {
    if (state_ != HELP_STATE_RULES) return false;
    if (!textArea_->boundingBox().containsPoint(rulesView_->convertToNodeSpace(location))) return false;
    scrollText(dy);
    return true;
}

// A positive d lowers the text, stopping at offset 0, and a negative d raises it. e is how far the
// text's bottom lies above a margin of unit_ from the window's bottom. With y = 50 and e = -30, d
// = -20 gives 70, but d = -40 would lift the bottom past the margin, so the result is 50 + 30 =
// 80.
void HelpScene::scrollText(float d) {
    const float y = scrollNode_->position().y;
    const float candidate = y - d;
    const float e = textLabel_->convertToWorldSpace(engine::Point(0, 0)).y - unit_;
    float next;
    if (d >= 0)
        next = candidate > 0 ? candidate : 0;
    else if (e > 0)
        next = 0;
    else if (e - d >= 0)
        next = y - e;
    else
        next = candidate;
    scrollNode_->setPosition(engine::Point(0, next));
}

void HelpScene::touchEnded(engine::Touch*, engine::Event*) {
    moved_ = false;
}
