#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TButton;
class TCheckListBox;
class TControl;
class TEdit_Codigo_Search_VEK;

// The list a multi-selection edit offers on F11, "value - description", what the edit holds
// ticked: OK hands the ticked values back to the edit, Cancel leaves it.
class TfrSelecaoCodigos : public TfrSimples_VEK {
public:
    struct TItemSelecao {
        std::string valor;
        std::string descricao;
        bool marcado = false;
    };
    using TGravaSelecao = std::function<void(const std::vector<std::string>& marcados)>;

    TfrSelecaoCodigos(TComponent* owner, std::vector<TItemSelecao> itens, TGravaSelecao grava);

    // The stored codes of the edit, written back as "1;3;5-8".
    static void Seleciona(TEdit_Codigo_Search_VEK& edit);
    // Any list for the edit, modal, owned by the edit's form.
    static void Seleciona(TControl& edit, std::vector<TItemSelecao> itens, TGravaSelecao grava);

    TCheckListBox* clCodigos;
    TButton* btMarcarTodos;
    TButton* btOK;
    TButton* btCancelar;

    void btMarcarTodosClick(TObject* sender);
    void btOKClick(TObject* sender);

private:
    std::vector<TItemSelecao> itens_;
    TGravaSelecao grava_;
};

}  // namespace pm
