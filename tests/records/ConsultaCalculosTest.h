#pragma once
#include <string>
#include <vector>

#include "calc/general/CalculoGeralTest.h"
#include "platform/screens/paycontrols/TfrConsulta_Padrao_Calculos_Treeview.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeView.h"
#include "records/ConsultasCalculosUnits.h"

namespace pm::test {

// The calculation consults on a database with the shipped tables, opened by Ana from the
// calculation screens or the menu.
class ConsultaCalculosTest : public CalculoGeralTest {
protected:
    ConsultaCalculosTest() {
        for (const TPackageUnit& unit : ConsultasCalculosUnits()) {
            classes.RegisterUnit(unit);
            Grant(unit.unitClass->name, TPermissoes::Todas());
        }
    }

    // The consult as the menu opens it, with the opener's objects.
    TfrConsulta_Padrao_Calculos_Treeview& AbreConsulta(const char* classe, const TListaObj& lista = {}) {
        auto* tela = dynamic_cast<TfrConsulta_Padrao_Calculos_Treeview*>(classes.CreateInstance(classe, app.get()));
        if (tela == nullptr) throw Error(std::string(classe) + " não abriu");
        if (!lista.IsEmpty()) tela->SetListaObj(lista);
        tela->Show();
        return *tela;
    }

    // The node of the path of texts from the root, each the start of a node's text; with `abre`,
    // each node on the way is clicked and opened, as a person reaches the last one.
    static TTreeNode* No(TfrConsulta_Padrao_Calculos_Treeview& tela, const std::vector<std::string>& caminho,
                         bool abre = false) {
        TTreeNode* atual = nullptr;
        for (const std::string& parte : caminho) {
            TTreeNode* achado = nullptr;
            for (TTreeNode* c = atual == nullptr ? tela.tvGrupos->Items().GetFirstNode() : atual->GetFirstChild(); c != nullptr;
                 c = c->GetNextSibling())
                if (c->Text().rfind(parte, 0) == 0) {
                    achado = c;
                    break;
                }
            if (achado == nullptr) throw Error("a árvore não tem o nó " + parte);
            atual = achado;
            if (abre && &parte != &caminho.back()) {
                tela.tvGrupos->UserSelectNode(atual);
                if (atual->HasChildren() && !atual->Expanded()) tela.tvGrupos->UserExpandNode(atual, true);
            }
        }
        return atual;
    }
    // Selects the node as a person clicks it.
    static TTreeNode* Seleciona(TfrConsulta_Padrao_Calculos_Treeview& tela, const std::vector<std::string>& caminho) {
        TTreeNode* no = No(tela, caminho, true);
        tela.tvGrupos->UserSelectNode(no);
        return no;
    }
    static std::vector<std::string> Filhos(const TTreeNode* no) {
        std::vector<std::string> textos;
        for (TTreeNode* c = no->GetFirstChild(); c != nullptr; c = c->GetNextSibling()) textos.push_back(c->Text());
        return textos;
    }
    static std::vector<std::string> Raizes(TfrConsulta_Padrao_Calculos_Treeview& tela) {
        std::vector<std::string> textos;
        for (TTreeNode* c = tela.tvGrupos->Items().GetFirstNode(); c != nullptr; c = c->GetNextSibling()) textos.push_back(c->Text());
        return textos;
    }
};

}  // namespace pm::test
