/*
 * A bar of text panels, each with its own width and alignment, or one simple text in their place.
 * Switching SimplePanel only sets a flag, so the panels and the simple text both survive it.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/ui/TControl.h"

namespace pm {

struct TStatusPanel {
    std::string text;
    int width = 50;
    TAlignment alignment = TAlignment::taLeftJustify;
};

class TStatusBar : public TControl {
public:
    explicit TStatusBar(TComponent* owner);
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    TStatusPanel& Panels(int index);
    const TStatusPanel& Panels(int index) const;
    // The reference returned holds until the next AddPanel, which may move the panels in memory.
    TStatusPanel& AddPanel(int width = 50);
    // With SimplePanel the bar shows SimpleText alone.
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool simple) { simplePanel_ = simple; }
    const std::string& SimpleText() const { return simpleText_; }
    void SetSimpleText(std::string text) { simpleText_ = std::move(text); }

private:
    std::vector<TStatusPanel> panels_;
    std::string simpleText_;
    bool simplePanel_ = false;
};

}  // namespace pm
