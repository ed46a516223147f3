#include "calc/individual/abas/TAvisosMultiplosVinculos.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/screens/paycontrols/TDadosInconsOrgMV.h"
#include "platform/staff/events/TKPXF_MVAUTMGR.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"

namespace pm {
namespace {

// How the warning names the payroll of each kind.
constexpr const char* kFolhas[] = {"folha normal", "folha de 13º salário"};

std::string DescricaoVinculo(const TRHF_COLCON_MVINCMGR& v) {
    const int autonomo = v.FN("BDCODTERVINC").AsInteger();
    if (autonomo != 0) return " autônomo " + std::to_string(autonomo);
    return " colaborador " + std::to_string(v.FN("BDCODCOLVINC").AsInteger()) + " da empresa " +
           std::to_string(v.FN("BDCODEMPVINC").AsInteger());
}

std::string CpfDoColaborador(DbContext& db, int empresa, int colaborador) {
    auto sql = TSQLMGR::getSQLMgr_do_Pool(db);
    sql->CommandText("select BDCPFCOL from KPX_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?", CommandMode::Open,
                     {empresa, colaborador});
    return sql->IsEmpty() ? std::string() : sql->FN("BDCPFCOL").AsString();
}

void Avisa(TAvisosMultiplosVinculos::TResultado& resultado, std::string texto, std::string cpf = {}, int referencia = 0) {
    TAvisosMultiplosVinculos::TAviso aviso;
    aviso.texto = std::move(texto);
    aviso.cpf = std::move(cpf);
    aviso.referencia = referencia;
    resultado.avisos.push_back(std::move(aviso));
}

}  // namespace

TAvisosMultiplosVinculos::TResultado TAvisosMultiplosVinculos::Verifica(DbContext& db, int empresa, int colaborador,
                                                                         int referencia, bool demitidoNoMes,
                                                                         TTipoCalculo tipo) {
    TResultado resultado;
    TKPXF_MVAUTMGR organizacao(db, nullptr, false);
    if (organizacao.Select_ColCon(empresa, colaborador, referencia, referencia) && organizacao.GetMODIFICADO_Bool())
        Avisa(resultado, TDadosInconsOrgMV::TextoAlterados(organizacao.GetCPF()), organizacao.GetCPF(), referencia);

    TRHF_COLCON_MVINCMGR vinculos(db, nullptr, false);
    if (!vinculos.Select_VincSemCalc(empresa, colaborador, tipo, referencia)) return resultado;
    const std::string cpf = CpfDoColaborador(db, empresa, colaborador);
    const std::string mes = TReferencia_VEK(referencia).GetParseToStr(6);
    for (vinculos.First(); !vinculos.Eof(); vinculos.Next()) {
        if (demitidoNoMes)
            Avisa(resultado, "Em função do cálculo da rescisão, a ordem para cálculo dos Múltiplos vínculos será invertida.");
        else
            Avisa(resultado,
                  std::string("O cálculo da ") + kFolhas[tipo] + " do" + DescricaoVinculo(vinculos) + " na competência " + mes +
                      " ainda não foi gravado. Conforme está definido no processo de Múltiplo vínculo, é necessário "
                      "calcular primeiro a folha anterior.",
                  cpf, referencia);
        resultado.podeConfirmar = demitidoNoMes;
    }
    return resultado;
}

}  // namespace pm
