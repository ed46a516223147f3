/*
 * Deletes the stored vacations that belong to a collective one and requests the exclusion of the
 * leaves they declared, all in the caller's transaction. The rows are read first; each vacation
 * then goes with its portal row, and the events follow the deletion. The start, end and employees
 * of the last run stay in the object for the getters.
 */
#include "platform/paycontrols/ferias/TKPX_EMP_TFERIAS_COLETIVASMGR.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/core/Error.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_Ferias.h"
#include "platform/staff/portal/TClassNORDASocial_Ferias.h"
#include "platform/vekcontrols2/TevtExclusaoZorel.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

std::string TKPX_EMP_TFERIAS_COLETIVASMGR::ExcluirWhere(Transaction& t, const TFiltroFeriasColetivas& filtro,
                                                        IListaProblemas& problemas) {
    std::string codigos;
    for (const int colaborador : Exclui(t, filtro, nullptr, &problemas))
        codigos += (codigos.empty() ? "" : ",") + std::to_string(colaborador);
    return codigos;
}

std::vector<int> TKPX_EMP_TFERIAS_COLETIVASMGR::Exclui(Transaction& t, const TFiltroFeriasColetivas& filtro,
                                                       const std::set<int>* selecionados, IListaProblemas* problemas) {
    if (!filtro.Completo()) throw Error("exclusão de férias coletivas sem a empresa ou o início do gozo");
    // A zero for days or employee switches that condition off. The inner join returns only rows
    // whose vacation is still stored, and the order by employee is relied on below.
    const DbRows linhas = t.Query(
        "select C.BDCODCOL, C.BDINIPERAQUISFE, C.BDCODFE, F.BDINIPERGOZOFE, F.BDFIMPERGOZOFE, C.BDFIMFER from "
        "KPX_EMP_TFERIAS_COLETIVAS C "
        "join KPX_EMP_TFERIAS F on F.BDCODEMP = C.BDCODEMP and F.BDCODCOL = C.BDCODCOL and "
        "F.BDINIPERAQUISFE = C.BDINIPERAQUISFE and F.BDCODFE = C.BDCODFE "
        "where C.BDCODEMP = ? and C.BDINIFER = ? and (? = 0 or C.BDQTDDIAS = ?) and (? = 0 or C.BDCODCOL = ?) "
        "order by C.BDCODCOL, C.BDINIPERAQUISFE, C.BDCODFE",
        {filtro.empresa, filtro.inicio, filtro.dias, filtro.dias, filtro.colaborador, filtro.colaborador});
    TevtExclusaoZorel exclusao(db_, owner_);
    exclusao.SetTransacao(t);
    exclusao.SetCodigoEmpresa(filtro.empresa);
    if (problemas != nullptr) exclusao.SetInconsistencia(*problemas);
    auto excluiAfastamento = [&](int colaborador, const TDateTime_VEK& inicio) {
        exclusao.SetCodigoColaborador(colaborador);
        exclusao.FDataEvento = inicio;
        exclusao.Execute(kEvtS2230);
    };
    TClassNORDASocial_Ferias portal("");
    // Per employee, the end of his last vacation of it and the collective end: the paid leave between.
    std::map<int, std::pair<TDateTime_VEK, TDateTime_VEK>> fins;
    std::vector<int> excluidos;
    for (const DbRow& l : linhas.rows) {
        const int colaborador = l[0].AsInt32();
        if (selecionados != nullptr && !selecionados->count(colaborador)) continue;
        // Rows come grouped by employee, so comparing with the last code is enough to list each
        // one once, even with vacations from several periods.
        if (excluidos.empty() || excluidos.back() != colaborador) excluidos.push_back(colaborador);
        if (!l[5].IsNull()) fim_ = l[5].AsDate();
        if (!l[4].IsNull() && !l[5].IsNull()) {
            auto& [fimFerias, fimColetivas] = fins[colaborador];
            // The latest enjoyment end is kept because one collective vacation may be spread over
            // several acquisition periods of the employee.
            fimFerias = std::max(fimFerias, l[4].AsDate());
            fimColetivas = l[5].AsDate();
        }
        const TDateTime_VEK iniPerAquis = l[1].AsDate();
        const int codigo = l[2].AsInt32();
        // The portal's row goes with the vacation it describes.
        portal.SetFerias(filtro.empresa, colaborador, iniPerAquis, codigo);
        portal.ExcluiTabelaNORDASocial(t);
        TCalculo_Ferias::ExcluiCalc(t, filtro.empresa, colaborador, iniPerAquis, codigo);
        // After the rows are gone, in their transaction: the leave the vacation declared.
        if (!l[3].IsNull()) excluiAfastamento(colaborador, l[3].AsDate());
    }
    // Days of the collective vacation beyond the employee's last enjoyment were declared as a
    // separate leave. With enjoyment ending on the 20th and the collective end on the 30th, that
    // leave starts on the 21st; with equal ends there is none.
    for (const auto& [colaborador, datas] : fins)
        if (datas.first < datas.second) excluiAfastamento(colaborador, datas.first.AddDays(1));
    // When nothing was deleted both dates are emptied, so the getters do not show those of an
    // earlier run.
    inicio_ = excluidos.empty() ? TDateTime_VEK() : filtro.inicio;
    if (excluidos.empty()) fim_ = TDateTime_VEK();
    excluidos_ = excluidos;
    return excluidos;
}

}  // namespace pm
