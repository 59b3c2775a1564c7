// The buttons of the exchange view: OK (disabled until a tile is chosen) and
// cancel, one above the other in the middle of the window, and the line that
// tells the person to tap the tiles to give back. The line lies on the screen's
// dimming layer, so it leaves with it; the buttons are this node's.
#pragma once

#include "engine/Label.h"
#include "engine/Menu.h"

#include <functional>

class ExchangeView : public engine::Node {
  public:
    ExchangeView(std::function<void()> onOk, std::function<void()> onCancel);
    static engine::RefPtr<ExchangeView> create(std::function<void()> onOk, std::function<void()> onCancel) {
        return engine::make<ExchangeView>(std::move(onOk), std::move(onCancel));
    }

    // Puts the instruction on `dimmingLayer`, centred `aboveY` plus its own height.
    void showInstruction(engine::Node* dimmingLayer, float aboveY);
    void setCanConfirm(bool can) { ok_->setEnabled(can); }

    engine::MenuItem* okItem() const { return ok_.get(); }
    engine::MenuItem* cancelItem() const { return cancel_.get(); }
    engine::Label* instruction() const { return instruction_.get(); }

  private:
    engine::RefPtr<engine::MenuItem> ok_, cancel_;
    engine::RefPtr<engine::Label> instruction_;
};
