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
class TControl;
class TEdit_Codigo_Search_VEK;

// A list of values to tick, "value - description": the codes of a multi-selection edit, which OK
// writes back into the edit ("1;3;5-8"), the documents an edit offers on F11, or any list a screen
// offers (the company's branches), which OK hands back. Cancel leaves everything as it was.
class TfrSelecaoCodigos : public TfrSimples_VEK {
public:
    struct TItemSelecao {
        std::string valor;
        std::string descricao;
        bool marcado = false;
    };
    using TGravaSelecao = std::function<void(const std::vector<std::string>& marcados)>;
    using TCodigos = std::vector<std::pair<int64_t, std::string>>;

    TfrSelecaoCodigos(TComponent* owner, std::vector<TItemSelecao> itens, TGravaSelecao grava,
                      std::string titulo = "Seleção de códigos");

    // The stored codes of the edit, written back as "1;3;5-8".
    static void Seleciona(TEdit_Codigo_Search_VEK& edit);
    // Any list for the edit, modal, owned by the edit's form.
    static void Seleciona(TControl& edit, std::vector<TItemSelecao> itens, TGravaSelecao grava);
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
    static void Mostra(TComponent& origem, const std::function<TfrSelecaoCodigos*(TComponent*)>& cria);
    static std::vector<TItemSelecao> Itens(const TCodigos& codigos, const std::vector<int64_t>& marcados);

    std::vector<TItemSelecao> itens_;
    TGravaSelecao grava_;
};

}  // namespace pm
