#pragma once
#include <string>
#include <vector>

#include "platform/ui/TComboBox.h"

namespace pm {

// The combo of a report's models: each item is a template with an identifier (IDString) beside
// the text the person reads.
class TComboReportSelect_VEK : public TComboBox {
public:
    explicit TComboReportSelect_VEK(TComponent* owner) : TComboBox(owner) { SetStyle(TComboBoxStyle::csDropDownList); }

    void AddReport(std::string idString, std::string texto) {
        ids_.push_back(std::move(idString));
        Items().Add(std::move(texto));
    }
    // No model offered.
    void LimpaReports() {
        ids_.clear();
        Items().Clear();
    }
    // The identifier of the chosen model; empty when none is chosen or it has none.
    std::string getReportItems() const {
        const int i = ItemIndex();
        return i >= 0 && i < static_cast<int>(ids_.size()) ? ids_[static_cast<size_t>(i)] : std::string();
    }

private:
    std::vector<std::string> ids_;
};

}  // namespace pm
