// The help screen: two views side by side on one horizontal strip. The main
// view offers the store page, the contact mail and the rules; the rules view,
// one window width to the right, has a tab per chapter over a text that scrolls
// vertically. The home button and the Back key go back one step.
#pragma once

#include "common/MessagePopup.h"
#include "common/PopupHost.h"
#include "common/ScreenLayout.h"

#include "engine/ColorLayer.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"

#include <vector>

constexpr int HELP_STATE_NORMAL = 10001;
constexpr int HELP_STATE_LEAVING = 10011;
constexpr int HELP_STATE_RULES = 10301;
constexpr int HELP_STATE_MESSAGE = 10302; // a link could not be opened: the message popup is up

// The store page and the contact address that the help screen opens.
inline constexpr const char* HELP_STORE_LINK = "market://details?id=org.lexora.app";
inline constexpr const char* HELP_CONTACT_ADDRESS = "contact@lexora.org";

class HelpScene : public engine::Layer {
  public:
    HelpScene();
    static engine::RefPtr<HelpScene> create() { return engine::make<HelpScene>(); }

    void mainMenuCallback();
    void redirectStoreCallback();
    void redirectMailCallback();
    void redirectRulesCallback();
    void chapiterSelectedCallback(engine::MenuItem* tab);
    void updateRulesTextArea();

    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
    // The desktop's wheel over the text scrolls it as a drag would.
    bool wheelScrolled(engine::Point location, float dy) override;
    void backKeyPressed() override {
        if (!popups_.backKeyPressed()) mainMenuCallback();
    }
    // The message popup saying a link could not be opened, while it is up.
    MessagePopup* linkFailurePopup() const {
        return state_ == HELP_STATE_MESSAGE ? popups_.popupAs<MessagePopup>() : nullptr;
    }

    int state() const { return state_; }
    float unit() const { return unit_; }
    engine::Node* strip() const { return strip_.get(); }
    engine::MenuItem* homeButton() const { return homeButton_; }
    engine::MenuItem* storeButton() const { return storeButton_; }
    engine::MenuItem* contactButton() const { return contactButton_; }
    engine::MenuItem* rulesButton() const { return rulesButton_; }
    const std::vector<engine::MenuItem*>& chapterTabs() const { return tabs_; }
    engine::MenuItem* selectedChapter() const { return selectedChapter_; }
    engine::ColorLayer* textArea() const { return textArea_.get(); }
    engine::Node* scrollNode() const { return scrollNode_.get(); }
    engine::Label* textLabel() const { return textLabel_.get(); }

  private:
    // The main view's buttons, each in a menu of its own, top at `y`.
    engine::MenuItem* addButton(engine::Node* view, const char* key, float y, void (HelpScene::*action)());
    // A title at `y` and the separator under it; returns the separator's top.
    float addTitleAndSeparator(engine::Node* view, const char* key);
    void addChapitersButtons(float y);
    void addRulesTextArea(float y);
    void addBackgroundHiddenTextArea();
    // Moves the text by a finger's vertical step d (view coordinates, y down),
    // between its start and its end one unit above the window's bottom.
    void scrollText(float d);
    // Slides the strip so that the main view (0) or the rules view (-W) shows.
    void slideStripTo(float x);
    // After a link was handed to the host: asks how it went until the host knows
    // (a few seconds at most), and says so when it failed, with the address.
    void watchLink(const std::string& address, float waited = 0);

    int state_ = HELP_STATE_NORMAL;
    engine::Size winSize_;
    float scaleFactor_ = 1;
    float unit_ = 0;
    engine::RefPtr<engine::Node> strip_, mainView_, rulesView_;
    engine::MenuItem* homeButton_ = nullptr;
    engine::MenuItem *storeButton_ = nullptr, *contactButton_ = nullptr, *rulesButton_ = nullptr;
    std::vector<engine::MenuItem*> tabs_;
    engine::MenuItem* selectedChapter_ = nullptr;
    engine::RefPtr<engine::ColorLayer> textArea_;
    engine::RefPtr<engine::Node> scrollNode_;
    engine::RefPtr<engine::Label> textLabel_;
    bool moved_ = false;
    PopupHost popups_{{this, &state_, HELP_STATE_NORMAL, nullptr, ScreenLayout::menuDimmingOpacity, 2, 3}};
};
