#include "entries/TfrConsMVAut.h"

#include <string>
#include <vector>

#include "platform/core/TReferencia_VEK.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbContext.h"
#include "platform/staff/events/TKPXF_MVAUTMGR.h"
#include "platform/staff/screens/TEdit_CpfCnpj.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"

namespace pm {

namespace {

std::string CompetenciaDaConsulta(int yyyymm) { return TReferencia_VEK(yyyymm).GetParseToStr(FmtMonthYear); }

}  // namespace

TfrConsMVAut::TfrConsMVAut(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de múltiplo vínculo automático (INSS)");
    fcConsulta = Add<TFieldsContainerFolha>("fcConsulta");
    fcConsulta->AddColuna("BDCPF", "CPF").SetChave();
    fcConsulta->AddColuna("BDCODMVAUT", "Código").SetChave();
    fcConsulta->AddColuna("BDREFINI", "Competência inicial").SetCompetencia();
    fcConsulta->AddColuna("BDREFFIM", "Competência final").SetCompetencia();
    fcConsulta->SetGrid(grGrid_Padrao_VEK);
    fcConsulta->BeforeDelete = Method(this, &TfrConsMVAut::Delete);
    SetExclusao(TExclusaoConsulta::Registro);
    log_ = Create<TLogEvent>(this, TKPXF_MVAUTMGR::kTable, taExclusao);
}

TDAOFactory* TfrConsMVAut::SetDAOFactory() {
    automacoes_ = Possui(TKPXF_MVAUTMGR::CreateMgr(Servico<DbContext>(), this, false));
    return automacoes_;
}

void TfrConsMVAut::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    // Opened from the automation's code: the CPF typed there narrows the list.
    std::string cpf;
    if (const auto* codigo = dynamic_cast<const TControl*>(Owner()); codigo != nullptr && codigo->Owner() != nullptr)
        if (const auto* edit = dynamic_cast<const TEdit_CpfCnpj*>(codigo->Owner()->FindComponent("edCPF")))
            cpf = edit->Text();
    automacoes_->Select_Consulta(cpf);
    RefreshGrid();
}

// Runs in the deletion's transaction, the automation being deleted current.
void TfrConsMVAut::Delete(TObject*) {
    const std::string cpf = automacoes_->GetCPF();
    const int inicial = automacoes_->GetREFINI();
    const int final = automacoes_->GetREFFIM();
    std::vector<std::string> lista{"CPF: " + cpf, "Código: " + std::to_string(automacoes_->GetCODMVAUT()),
                                   "Competência inicial: " + CompetenciaDaConsulta(inicial)};
    if (final > 0) lista.push_back("Competência final: " + CompetenciaDaConsulta(final));

    // The entries the automation wrote: those of exactly its period (an open end stored as 0), of
    // the contracts (of the normal payroll: the 13th salary's are typed by hand) and of the
    // self-employed registrations of the CPF.
    auto entradas = TSQLMGR::CreateMgr(automacoes_->Db());
    const std::string masc = TKPXF_MVAUTMGR::CpfMascarado(cpf);
    entradas->CommandText("select cast(null as integer) as BDCODEMP, MVINC.BDIDEMP, TER.BDCODTER as BDCODCOL, MVINC.BDCODMV, MVINC.BDCNPJRESP "
                          "from TTERCEIROS TER join KPXF_BASE_TTERC_MVINC MVINC on (MVINC.BDCODTER = TER.BDCODTER) where " +
                              TKPXF_MVAUTMGR::CpfMascaradoSql("TER.BDCPFCNPJTER") +
                              " = ? and MVINC.BDREFTERC = ? and coalesce(MVINC.BDREFTERCFIM, 0) = ? "
                              "union all "
                              "select COL.BDCODEMP, cast(null as integer), COL.BDCODCOL, MVINC.BDCODMV, MVINC.BDCNPJRESP from KPX_EMP_TCOLCON COL "
                              "join KPXF_EMP_TCOLCON_MVINC MVINC on (MVINC.BDCODEMP = COL.BDCODEMP and MVINC.BDCODCOL = COL.BDCODCOL) "
                              "where " + TKPXF_MVAUTMGR::CpfMascaradoSql("COL.BDCPFCOL") +
                              " = ? and MVINC.BDREFCOL = ? and coalesce(MVINC.BDREFFIM, 0) = ? and coalesce(MVINC.BDTIPOCALC, 0) = 0",
                          CommandMode::Open, {masc, inicial, final, masc, inicial, final});
    auto registra = [&](const std::vector<std::string>& linhas) {
        log_->InicializaVariaveis(true);
        log_->SetTabela(TKPXF_MVAUTMGR::kTable);
        log_->SetTipoAcao(taExclusao);
        log_->SetDadosPrincipais("BDCPF", DbValue(cpf));
        log_->AddAcao(linhas);
        const SqlCommand comando = log_->ComandoLogger();
        automacoes_->CommandText(comando.sql, CommandMode::Execute, comando.params);
        log_->ClearAcao();
    };
    for (entradas->First(); !entradas->Eof(); entradas->Next()) {
        const bool terceiro = entradas->FN("BDCODEMP").IsNull();
        const int cadastro = entradas->FN("BDCODCOL").AsInteger();
        const int codigo = entradas->FN("BDCODMV").AsInteger();
        const std::string cnpj = entradas->FN("BDCNPJRESP").IsNull() ? std::string() : entradas->FN("BDCNPJRESP").AsString();
        std::string complemento;
        if (terceiro) {
            // Only the entry of its own company: the code repeats at other companies.
            automacoes_->CommandText("delete from KPXF_BASE_TTERC_MVINC where BDCODMV = ? and BDCODTER = ? and BDIDEMP = ?",
                                     CommandMode::Execute, {codigo, cadastro, entradas->FN("BDIDEMP").AsInteger()});
            complemento = "Tipo \"Autônomo\"; Cadastro " + std::to_string(cadastro) + "; CNPJ " + cnpj + ".";
        } else {
            const int empresa = entradas->FN("BDCODEMP").AsInteger();
            automacoes_->CommandText("delete from KPXF_EMP_TCOLCON_MVINC where BDCODMV = ? and BDCODEMP = ? and BDCODCOL = ?",
                                     CommandMode::Execute, {codigo, empresa, cadastro});
            complemento = "Tipo \"Colaborador/Contribuinte\"; Empresa " + std::to_string(empresa) + "; Cadastro " +
                          std::to_string(cadastro) + "; CNPJ " + cnpj + ".";
        }
        registra({"Excluído lançamento de Múltiplo Vínculo. " + complemento});
        lista.push_back(complemento);
    }
    registra(lista);
}

}  // namespace pm
