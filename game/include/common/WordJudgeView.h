// The word judge: words typed (on the on-screen keyboard or the keyboard) are
// judged valid or not in one lexicon, the newest result first. Opened from the
// in-game menu (the game's lexicon) and from the main menu (the lexicon chosen in
// the set-up). Return or Check judges the word typed; Close ends the view.
#pragma once

#include "Trie.h"

#include "engine/ColorLayer.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "engine/TextField.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class WordJudgeView : public engine::Node, public engine::TextFieldDelegate {
  public:
    // `lexicon`: the base name ("us_owl2"); `label` as the person knows it.
    WordJudgeView(const std::string& lexicon, const std::string& label, std::function<void()> close);
    ~WordJudgeView() override;
    static engine::RefPtr<WordJudgeView> create(const std::string& lexicon, const std::string& label,
                                                std::function<void()> close) {
        return engine::make<WordJudgeView>(lexicon, label, std::move(close));
    }

    // Judges the word typed (nothing for an empty field) and empties the field.
    void judgeTyped();
    // Whether `word` (letters, either case) is in the lexicon.
    bool isValid(const std::string& word) const;
    // The results shown, newest first ("CAT: valid").
    std::vector<std::string> results() const;
    engine::TextField* field() const { return field_.get(); }
    engine::MenuItem* checkItem() const { return check_.get(); }
    engine::MenuItem* closeItem() const { return close_.get(); }

    bool textFieldShouldInsert(engine::TextField* field, const std::string& text) override;
    // On the screen: the field takes the keyboard.
    void onEnter() override;

  private:
    std::unique_ptr<Trie> trie_;
    std::function<void()> onClose_;
    engine::RefPtr<engine::ColorLayer> panel_;
    engine::RefPtr<engine::TextField> field_;
    std::vector<engine::RefPtr<engine::Label>> lines_;
    std::vector<std::string> judged_;
    engine::RefPtr<engine::MenuItem> check_, close_;
};
