#pragma once
#include <string>
#include <vector>

#include "calc/general/CalculoGeralTest.h"
#include "platform/ui/Cores.h"
#include "platform/ui/TStringGrid.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeView.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "records/FichasFinanceirasUnits.h"
#include "records/TfrConsultaFichaIRTreeview.h"

namespace pm::test {

// The IR record tree and entry on a database with the shipped tables, company 1 with two
// employees; Ana sees every company, the workstation in 03/2026.
class ConsultaFichaIRTest : public CalculoGeralTest {
protected:
    ConsultaFichaIRTest() {
        for (const TPackageUnit& unit : FichasFinanceirasUnits()) {
            classes.RegisterUnit(unit);
            Grant(unit.unitClass->name, TPermissoes::Todas());
        }
        host.SetRefMicro(202603);
        Empresa(1, 2);
    }

    // A row of the IR sheet as a calculation (or the entry) stores it.
    void Ficha(int colaborador, int codigo, int tipo, int competencia, TDateTime_VEK pagamento, const char* base,
               const char* inss, const char* dependentes, const char* ir, int rra = 0, const char* pensao = "0") {
        db.Insert("KPXF_EMP_TFICHAIRRF", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDCODFIR", codigo},
                                          {"BDTIPOCALCFIR", tipo}, {"BDREFFIR", competencia},
                                          {"BDREFIRFIR", pagamento.GetAnoMes()}, {"BDDATAFIR", pagamento},
                                          {"BDBASEIRFIR", Currency::Parse(base)}, {"BDVALINSSFIR", Currency::Parse(inss)},
                                          {"BDVALDEPFIR", Currency::Parse(dependentes)}, {"BDVALIRFIR", Currency::Parse(ir)},
                                          {"BDPENALIMFIR", Currency::Parse(pensao)}, {"BDVERCALCRRA", rra}});
    }

    // A screen of the package as the menu opens it.
    template <class T>
    T& Abre(const char* classe) {
        auto* tela = dynamic_cast<T*>(classes.CreateInstance(classe, app.get()));
        if (tela == nullptr) throw Error(std::string(classe) + " não abriu");
        tela->Show();
        return *tela;
    }
    // Whether a line of the grid (1 the first) is painted red.
    static bool Vermelha(TfrConsulta_Padrao_Fichas_Treeview& tela, int linha) {
        TCellStyle estilo;
        tela.grGrid->OnDrawCell(tela.grGrid, 0, linha, estilo);
        return estilo.fontColor == clRed;
    }

    TfrConsultaFichaIRTreeview& AbreArvore() {
        auto* tela = dynamic_cast<TfrConsultaFichaIRTreeview*>(classes.CreateInstance("TfrConsultaFichaIRTreeview", app.get()));
        if (tela == nullptr) throw Error("a consulta da ficha de IR não abriu");
        tela->Show();
        return *tela;
    }

    // The node of the path of texts from the root, each the start of a node's text; each node on
    // the way is clicked as a person reaches the last one, which is clicked too.
    static TTreeNode* Seleciona(TfrConsulta_Padrao_Fichas_Treeview& tela, const std::vector<std::string>& caminho) {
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
            tela.tvGrupos->UserSelectNode(atual);
        }
        return atual;
    }
    static std::vector<std::string> Filhos(const TTreeNode* no) {
        std::vector<std::string> textos;
        for (TTreeNode* c = no->GetFirstChild(); c != nullptr; c = c->GetNextSibling()) textos.push_back(c->Text());
        return textos;
    }
    // The sum a strip shows under a title.
    static Currency Total(const TTotaisFicha& totais, const std::string& titulo) {
        for (const auto& [nome, valor] : totais)
            if (nome == titulo) return valor;
        throw Error("a faixa de totais não tem " + titulo);
    }
    // The grid's column summed over its rows.
    static Currency SomaGrade(TfrConsulta_Padrao_Fichas_Treeview& tela, const char* coluna) {
        Currency soma;
        for (int r = 0; r < tela.grGrid->RegistroCount(); ++r) {
            const DbValue& v = tela.grGrid->Valor(r, coluna);
            if (!v.IsNull()) soma += v.AsCurrency();
        }
        return soma;
    }
    static TDateTime_VEK D(int dia, int mes, int ano) { return TDateTime_VEK::FromYmd(ano, mes, dia); }
};

}  // namespace pm::test
