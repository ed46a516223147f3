#pragma once
#include <functional>
#include <string_view>

#include "platform/ui/TComponent.h"
#include "platform/vekcontrols/TListaObj.h"

namespace pm {

class TForm;

// Opens registered screens by class name (found without regard to case in the host's class
// registry): creates the screen with its owner (its FormCreate runs), hands it the object list
// (SetListaObj), then shows it. An unknown name is told to the user as a function not available
// (kFuncaoIndisponivel: a clerk never reads a class name) and the call answers nullptr (or
// mrNone). What fails inside the screen's own steps destroys the half-made
// screen and goes on to the caller.
class TPackages_Padrao_VEK : public TComponent {
public:
    static constexpr const char* kFuncaoIndisponivel = "Esta função não está disponível nesta instalação.";

    using TOnFormCreated = std::function<void(TForm&)>;
    using TOnFormClosed = std::function<void(TForm&)>;

    explicit TPackages_Padrao_VEK(TComponent* owner) : TComponent(owner) {}

    // Shown non-modal; the open screen, or nullptr.
    static TForm* CarregaForm(std::string_view className, TComponent* owner);
    static TForm* CarregaFormParams(std::string_view className, TComponent* owner, const TListaObj& lista);
    // `onCreated` runs after SetListaObj and before the screen shows; `onClosed` when it closes.
    static TForm* CarregaFormParamsObj(std::string_view className, TComponent* owner, const TListaObj& lista,
                                       TOnFormCreated onCreated = nullptr, TOnFormClosed onClosed = nullptr);
    // Shown modal and freed afterwards; its modal result, or mrNone when it did not open.
    static int CarregaFormModal(std::string_view className, TComponent* owner, const TListaObj& lista = {});
    // Whether this installation has the screen: a button or a question that would open one it
    // lacks is not offered.
    static bool Disponivel(std::string_view className, const TComponent& sender);
};

using TPackagesUtil = TPackages_Padrao_VEK;

}  // namespace pm
