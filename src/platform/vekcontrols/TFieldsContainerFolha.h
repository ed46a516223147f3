#pragma once
#include "platform/vekcontrols/TFieldsContainer.h"

namespace pm {

// The fields container of the payroll screens.
class TFieldsContainerFolha : public TFieldsContainer {
public:
    using TFieldsContainer::TFieldsContainer;
};

}  // namespace pm
