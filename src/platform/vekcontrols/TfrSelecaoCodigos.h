#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TButton;
class TCheckListBox;
class TEdit_Codigo_Search_VEK;

// A list of codes to tick, "code - description": the codes of a multi-selection edit, which OK
// writes back into the edit ("1;3;5-8"), or any list a screen offers (the company's branches),
// which OK hands back. Cancel leaves everything as it was.
class TfrSelecaoCodigos : public TfrSimples_VEK {
public:
    using TCodigos = std::vector<std::pair<int64_t, std::string>>;

    TfrSelecaoCodigos(TComponent* owner, TEdit_Codigo_Search_VEK& edit);
    TfrSelecaoCodigos(TComponent* owner, std::string titulo, const TCodigos& codigos, const std::vector<int64_t>& marcados,
                      std::function<void(std::vector<int64_t>)> confirma);

    // Opens the list for the edit, modal, owned by the edit's form.
    static void Seleciona(TEdit_Codigo_Search_VEK& edit);
    // Opens the list over the form that owns `dono`, modal: the codes ticked on OK; none on Cancel.
    static std::optional<std::vector<int64_t>> Seleciona(TComponent& dono, std::string titulo, const TCodigos& codigos,
                                                         const std::vector<int64_t>& marcados);

    TCheckListBox* clCodigos;
    TButton* btMarcarTodos;
    TButton* btOK;
    TButton* btCancelar;

    void btMarcarTodosClick(TObject* sender);
    void btOKClick(TObject* sender);

private:
    void Monta(const TCodigos& codigos, const std::vector<int64_t>& marcados);
    static void Mostra(TComponent& dono, const std::function<TfrSelecaoCodigos*(TComponent*)>& cria);

    std::function<void(std::vector<int64_t>)> confirma_;
    std::vector<int64_t> codigos_;
};

}  // namespace pm
