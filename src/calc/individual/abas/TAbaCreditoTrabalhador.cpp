#include "calc/individual/abas/TAbaCreditoTrabalhador.h"

#include "platform/paycontrols/model/TInfoParcelamentoCalculo.h"
#include "platform/ui/TStringGrid.h"

namespace pm {

TAbaCreditoTrabalhador::TPaineis TAbaCreditoTrabalhador::Carrega(const TInfoParcelamentoCalculo& parcelas) {
    TPaineis paineis;
    Currency contratado, descontado;
    for (int i = 0; i < parcelas.Count(); ++i) {
        const auto& p = parcelas.Parcela(i);
        paineis.grade.Adiciona({p.FContrato, p.FBanco, p.FValorPI.ToString(2), p.FValorDesc.ToString(2)});
        contratado += p.FValorPI;
        descontado += p.FValorDesc;
    }
    if (parcelas.Count() == 0) return paineis;
    paineis.parcelaMaxima = parcelas.FMaximoPossivel.ToString(2);
    paineis.dicaParcelaMaxima = parcelas.FDescricaoDesc;
    paineis.grade.Adiciona({kTotal, "", contratado.ToString(2), descontado.ToString(2)});
    return paineis;
}

TGradeAba TAbaCreditoTrabalhador::Contratadas(const TInfoParcelamentoCalculo& parcelas, std::vector<int> larguras) {
    TGradeAba grade{std::move(larguras), {"Contrato", "Banco", "Parcela contratada"}};
    Currency contratado;
    for (int i = 0; i < parcelas.Count(); ++i) {
        const auto& p = parcelas.Parcela(i);
        grade.Adiciona({p.FContrato, p.FBanco, p.FValorPI.ToString(2)});
        contratado += p.FValorPI;
    }
    if (parcelas.Count() > 0) grade.Adiciona({kTotal, "", contratado.ToString(2)});
    return grade;
}

void TAbaCreditoTrabalhador::Desenha(TStringGrid& grade, int primeiroValor) {
    TStringGrid* g = &grade;
    grade.OnDrawCell = [g, primeiroValor](TObject*, int col, int row, TCellStyle& estilo) {
        if (row == 0) return;
        if (col >= primeiroValor) estilo.alignment = TAlignment::taRightJustify;
        if (g->Cells(0, row) != kTotal) return;
        estilo.background = clGray;
        estilo.fontColor = clWhite;
        estilo.bold = true;
    };
}

}  // namespace pm
