#pragma once
#include <cstdint>
#include <vector>

#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TButton;
class TCheckListBox;
class TEdit_Codigo_Search_VEK;

// The list of the stored codes of a multi-selection edit, "code - description", the codes the
// edit holds ticked: OK writes the ticked codes back into the edit ("1;3;5-8"), Cancel leaves it.
class TfrSelecaoCodigos : public TfrSimples_VEK {
public:
    TfrSelecaoCodigos(TComponent* owner, TEdit_Codigo_Search_VEK& edit);

    // Opens the list for the edit, modal, owned by the edit's form.
    static void Seleciona(TEdit_Codigo_Search_VEK& edit);

    TCheckListBox* clCodigos;
    TButton* btMarcarTodos;
    TButton* btOK;
    TButton* btCancelar;

    void btMarcarTodosClick(TObject* sender);
    void btOKClick(TObject* sender);

private:
    TEdit_Codigo_Search_VEK& edit_;
    std::vector<int64_t> codigos_;
};

}  // namespace pm
