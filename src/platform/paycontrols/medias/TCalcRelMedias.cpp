#include "platform/paycontrols/medias/TCalcRelMedias.h"

#include <algorithm>

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"

namespace pm {
void TCalcRelMedias::Select_Calc(int competencia, const std::vector<int>& empresas, const TFiltro& filtro) {
    contratos_.clear();
    lancamentos_.clear();
    atual_ = 0;
    const TReferencia_VEK mes(competencia);
    for (int empresa : empresas) {
        for (TRHCOLAB_CONTR& c : TRHCOLAB_CONTR::CarregaEmpresa(db_, empresa, mes)) {
            if (c.GetContribuinte() != 0 || (filtro && !filtro(c))) continue;
            if (!c.GetDataAdmissao().IsEmpty() && c.GetDataAdmissao() > mes.GetUltDiaToDate()) continue;
            contratos_.push_back(std::move(c));
        }
        Transaction leitura(db_.Connection(), DbContext::ReadOptions());
        for (auto& [colaborador, e] :
             TMedias::LeLancamentos(leitura, empresa, 0, mes.AddMonths(-25).GetAnoMesDB(), mes.AddMonths(12).GetAnoMesDB()))
            lancamentos_.emplace(std::pair(empresa, colaborador), std::move(e));
        leitura.Commit();
    }
    std::stable_sort(contratos_.begin(), contratos_.end(), [&](const TRHCOLAB_CONTR& a, const TRHCOLAB_CONTR& b) {
        if (a.GetCodEmp() != b.GetCodEmp()) return a.GetCodEmp() < b.GetCodEmp();
        if (FOrdemRel != 0 && a.GetNomCol() != b.GetNomCol()) return a.GetNomCol() < b.GetNomCol();
        return a.GetCodCol() < b.GetCodCol();
    });
}

void TCalcRelMedias::PreparaMedias() {
    const TRHCOLAB_CONTR& c = Contrato();
    FMedias.Clear();
    TEntradaMedias e;
    if (auto l = lancamentos_.find({c.GetCodEmp(), c.GetCodCol()}); l != lancamentos_.end()) e = l->second;
    TMedias::PreencheContrato(e, c);
    FMedias.SetEntrada(std::move(e));
    FMedias.AnoComp13 = FAnoComp13;
    FMedias.RefRescisao = FRefRescisao;
}

}  // namespace pm
