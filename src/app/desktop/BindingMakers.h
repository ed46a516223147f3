#pragma once
// The bindings of each kind of control, made by MakeBinding (ControlBinding.cpp), and the small
// helpers they share. Internal to the desktop renderer.
#include <memory>
#include <string_view>

#include <QString>

#include "app/desktop/TControlBinding.h"

class QWidget;

namespace pm {

using TBindingMaker = std::unique_ptr<TControlBinding> (*)(TQtFormView& view, TControl& control, QWidget* parent);

// TextBindings.cpp
std::unique_ptr<TControlBinding> MakeLabelBinding(TQtFormView& view, TControl& control, QWidget* parent);
std::unique_ptr<TControlBinding> MakeEditBinding(TQtFormView& view, TControl& control, QWidget* parent);
std::unique_ptr<TControlBinding> MakeMemoBinding(TQtFormView& view, TControl& control, QWidget* parent);
std::unique_ptr<TControlBinding> MakeValuePanelBinding(TQtFormView& view, TControl& control, QWidget* parent);
std::unique_ptr<TControlBinding> MakeImageBinding(TQtFormView& view, TControl& control, QWidget* parent);
std::unique_ptr<TControlBinding> MakeFallbackBinding(TQtFormView& view, TControl& control, QWidget* parent);
// ChoiceBindings.cpp
std::unique_ptr<TControlBinding> MakeCheckBoxBinding(TQtFormView& view, TControl& control, QWidget* parent);
std::unique_ptr<TControlBinding> MakeComboBoxBinding(TQtFormView& view, TControl& control, QWidget* parent);
std::unique_ptr<TControlBinding> MakeCheckListBoxBinding(TQtFormView& view, TControl& control, QWidget* parent);
std::unique_ptr<TControlBinding> MakeRadioGroupBinding(TQtFormView& view, TControl& control, QWidget* parent);
// ButtonBindings.cpp
std::unique_ptr<TControlBinding> MakeButtonBinding(TQtFormView& view, TControl& control, QWidget* parent);
std::unique_ptr<TControlBinding> MakeSpeedButtonBinding(TQtFormView& view, TControl& control, QWidget* parent);
// ContainerBindings.cpp
std::unique_ptr<TControlBinding> MakeContainerBinding(TQtFormView& view, TControl& control, QWidget* parent);
std::unique_ptr<TControlBinding> MakePageControlBinding(TQtFormView& view, TControl& control, QWidget* parent);
std::unique_ptr<TControlBinding> MakeTabSheetBinding(TQtFormView& view, TControl& control, QWidget* parent);
std::unique_ptr<TControlBinding> MakeProgressBarBinding(TQtFormView& view, TControl& control, QWidget* parent);
std::unique_ptr<TControlBinding> MakeStatusBarBinding(TQtFormView& view, TControl& control, QWidget* parent);
// ItemBindings.cpp
std::unique_ptr<TControlBinding> MakeGridBinding(TQtFormView& view, TControl& control, QWidget* parent);
std::unique_ptr<TControlBinding> MakeListViewBinding(TQtFormView& view, TControl& control, QWidget* parent);
std::unique_ptr<TControlBinding> MakeTreeViewBinding(TQtFormView& view, TControl& control, QWidget* parent);

// The width of `chars` digits in the widget's font, with the frame of an edit.
int CharsWidth(const QWidget& widget, int chars);
// A caption of the model as shown in this view.
QString Caption(const TQtFormView& view, std::string_view caption);
// Qt's alignment for the model's.
Qt::Alignment AlignmentOf(TAlignment alignment);

}  // namespace pm
