/*
 * Asks for a yes or a no before a turn is passed, by filling in the content of a MessagePopup.
 * Both buttons lead to the same callback, which receives the button pressed.
 */
#include "play/PassConfirmPopup.h"

#include "common/Utils.h"

namespace {

// Runs before the popup's base is built, so the pointer may only be stored here, not used.
MessagePopup::Content question(PassConfirmPopup* popup, std::function<void(engine::MenuItem*)> onAnswer) {
    // The buttons exist once the popup is built, before any press.
    auto answer = [popup, onAnswer](int tag) { return [=] { onAnswer(popup->button(tag)); }; };
    return {"",
            Utils::localizedString("game.scene.confirm.pass.turn.popup.label"),
            {{Utils::localizedString("commons.no"), answer(PassConfirmPopup::NO_TAG)},
             {Utils::localizedString("commons.yes"), answer(PassConfirmPopup::YES_TAG)}},
            MessagePopup::Look::Question};
}

} // namespace

PassConfirmPopup::PassConfirmPopup(std::function<void(engine::MenuItem*)> onAnswer)
    : MessagePopup(question(this, std::move(onAnswer))) {}
