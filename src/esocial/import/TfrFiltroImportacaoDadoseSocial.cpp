/*
 * Imports one company's DCTFWeb transmission status into KPX_EMP_DCTFWEB, for a person at the
 * screen or for a task running unattended. Leaving the company field checks the company; Processo
 * then reads the start reference and the portal access, asks leitor_ for the declarations and
 * writes a row per month. Refusals go through Falha, which only lists the message for a person but
 * also files and throws it when unattended, so code after a Falha call must still stop by itself.
 * A task's search has to arrive through SetListaObj before the run, since it sets the reference,
 * span and context.
 */
#include "esocial/import/TfrFiltroImportacaoDadoseSocial.h"

#include "esocial/import/ILeitorDeclaracoesECAC.h"
#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/conferencia/ConferenciaTolve.h"
#include "platform/paycontrols/conferencia/TBuscaTransmissaoDCTFWeb.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolButton.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TScreenUserConfig.h"
#include "platform/veklink/THostContext.h"
#include "platform/veklink/TPeriodoDCTFWeb.h"
#include "platform/veklink/TSegredosGuardados.h"

namespace pm {

// leitor_ starts with the reader that refuses, so ImportarTransmissaoDCTF has an object to call
// even if SetLeitorECAC is not used.
TfrFiltroImportacaoDadoseSocial::TfrFiltroImportacaoDadoseSocial(TComponent* owner)
    : TfrProcesso_Empresa_Padrao_VEK(owner), leitor_(std::make_unique<TLeitorDeclaracoesECACIndisponivel>()) {
    SetCaption(kCaption);
    edCODEMP->SetMultiSelecao(false);
    // the import has no consult of its own
    spConsulta->SetVisible(false);
    tbSeparadorConsulta->SetVisible(false);
    gbESocial = Add<TGroupBox>("gbESocial");
    gbESocial->SetCaption(" Importar ");
    gbDCTFWeb = Add<TGroupBox>("gbDCTFWeb");
    gbDCTFWeb->SetCaption(" DCTFWeb ");
    gbDCTFWeb->SetVisible(false);
    ckTransmissaoDCTF = Add<TCheckBox>("ckTransmissaoDCTF", gbDCTFWeb);
    ckTransmissaoDCTF->SetCaption("Busca de status de transmissão");
    edCODEMP->OnExit = [this](TObject*) { edCODEMPExit(); };
    ScreenUserConfig = Add<TScreenUserConfig>("ScreenUserConfig");
    ScreenUserConfig->SetTela("frFiltroImportacaoDadoseSocial");
}

void TfrFiltroImportacaoDadoseSocial::FormShow() {
    TfrProcesso_Empresa_Padrao_VEK::FormShow();
    // An unattended run skips the stored choices, which could otherwise replace what the task
    // ticked.
    if (Automatico()) return;
    ScreenUserConfig->AplicaValores(ScreenUserConfig->LeUsuario(Servico<DbContext>(), Host().Usuario().codigo));
}

void TfrFiltroImportacaoDadoseSocial::FormClose(TCloseAction& action) {
    TfrProcesso_Empresa_Padrao_VEK::FormClose(action);
    ScreenUserConfig->SalvaUsuario(Servico<DbContext>(), Host().Usuario().codigo);
}

// Defined here because the header only forward-declares ILeitorDeclaracoesECAC, and unique_ptr
// needs the complete type to delete it.
TfrFiltroImportacaoDadoseSocial::~TfrFiltroImportacaoDadoseSocial() = default;

void TfrFiltroImportacaoDadoseSocial::SetProcessoTolve(int prReferencia, TPeriodoDCTFWeb prPeriodo) {
    referencia_ = prReferencia;
    periodo_ = static_cast<int>(prPeriodo);
}

void TfrFiltroImportacaoDadoseSocial::SetListaObj(const TListaObj& lista) {
    TfrProcesso_Empresa_Padrao_VEK::SetListaObj(lista);
    auto* busca = lista.As<TObjetoNaLista<TBuscaTransmissaoDCTFWeb>>(0);
    if (busca == nullptr) return;
    // Points into the task's object, so the flags and texts written later reach the task; the list
    // must outlive the run.
    busca_ = &busca->objeto;
    SetProcessoTolve(busca_->referencia, busca_->periodo);
    SetContextoTolve(busca_->contexto);
    // what a task ticks is never the person's choice for the next time
    ScreenUserConfig->SetNotSave(true);
}

// Replaces the current reader. It must not be null, because ImportarTransmissaoDCTF calls it
// without a check.
void TfrFiltroImportacaoDadoseSocial::SetLeitorECAC(std::unique_ptr<ILeitorDeclaracoesECAC> leitor) {
    leitor_ = std::move(leitor);
}

int TfrFiltroImportacaoDadoseSocial::EmpresaDigitada() const {
    const std::string digitos = OnlyDigits(edCODEMP->Text());
    // Nine digits is the longest text certain to fit an int, as 999999999 is below 2147483647.
    // "12-3" gives 123, while ten digits give 0 instead of making stoi throw.
    return !digitos.empty() && digitos.size() <= 9 ? std::stoi(digitos) : 0;
}

void TfrFiltroImportacaoDadoseSocial::edCODEMPExit() {
    const int empresa = EmpresaDigitada();
    DbContext& db = Servico<DbContext>();
    Transaction t(db.Connection(), DbContext::ReadOptions());
    // Descending order with first 1 takes the company's latest reference, so an older situation
    // does not count.
    const DbRows r = t.Query("select first 1 R.BDSITEMP from TEMPRESAS_REF R where R.BDCODEMP = ? order by R.BDREFEMP desc",
                             {empresa});
    if (!r.rows.empty() && Trim(ToUpper(r.rows.front().at(0).AsString())) == "TRUE") {
        // Both flags are set before Falha, which throws in an unattended run and would leave them
        // unset.
        FErroAntesExportar = true;
        if (busca_) busca_->erroAntesExportar = true;
        Falha(kEmpresaInativa, empresa);
        return;
    }
    // A company without a reference row counts as not registered. The assignment also clears the
    // flag left by a company refused earlier.
    FErroAntesExportar = r.rows.empty();
    if (busca_) busca_->erroAntesExportar = FErroAntesExportar;
    if (FErroAntesExportar) Inconsistencias->Add_Erro("Empresa " + std::to_string(empresa) + " não cadastrada!");
}

void TfrFiltroImportacaoDadoseSocial::Falha(const std::string& texto, int empresa) {
    Inconsistencias->Add_Erro(texto);
    if (!Automatico()) return;
    FErroTolve = texto;
    if (busca_) busca_->erroTolve = texto;
    DbContext& db = Servico<DbContext>();
    Transaction t(db.Connection(), db.WriteOptions());
    // Works on a copy, so filling in the company leaves contextoTolve_ as the task gave it.
    TContextoTolve contexto = contextoTolve_;
    if (contexto.empresa == 0) contexto.empresa = empresa;
    AdicionaErroProcesso(t, contexto, texto);
    // Committed before the throw, so the filed error does not depend on what the caller does with
    // the exception.
    t.Commit();
    throw Error(texto);
}

void TfrFiltroImportacaoDadoseSocial::Processo() {
    if (!ckTransmissaoDCTF->Checked()) return;
    const int empresa = EmpresaDigitada();
    try {
        ImportarTransmissaoDCTF(empresa);
    } catch (const Error&) {
        // For a person the refusal is already in the list of messages and the run ends normally; a
        // task needs the exception to know that it failed.
        if (Automatico()) throw;
    }
}

void TfrFiltroImportacaoDadoseSocial::FimProcesso() {
    Inconsistencias->Add_Informativo("Processo finalizado.");
    TfrProcesso_Empresa_Padrao_VEK::FimProcesso();
}

void TfrFiltroImportacaoDadoseSocial::ImportarTransmissaoDCTF(int empresa) {
    DbContext& db = Servico<DbContext>();
    // Without a reference from SetProcessoTolve the host's working reference is used.
    const int referencia = referencia_ > 0 ? referencia_ : Host().WP_REFERENCIA();
    std::string documento;
    int inicioDCTF = 0;
    ILeitorDeclaracoesECAC::TAcesso acesso;
    bool temAcesso = false;
    {
        // The block closes this read transaction before the portal is called, so none opened here
        // stays open during that wait.
        Transaction t(db.Connection(), DbContext::ReadOptions());
        const DbRows fase = t.Query("select BDREFINIDCTFWEB from KPX_ESOCIAL_TFASEAMENTO where BDCODEMP = ?", {empresa});
        if (!fase.rows.empty() && !fase.rows.front().at(0).IsNull()) inicioDCTF = fase.rows.front().at(0).AsInt32();
        const DbRows doc = t.Query("select BDCNPJEMP from TEMPRESAS where BDCODEMP = ?", {empresa});
        if (!doc.rows.empty()) documento = OnlyDigits(doc.rows.front().at(0).AsString());
        const DbRows site = t.Query("select BDCODIGOACESSO, BDSENHA from TCONFIG_ACESSOSITEGOV where BDCODEMP = ? and BDCODSITE = ?",
                                    {empresa, kSiteECAC});
        // Both the code and the password must be stored; with one of them null the access counts
        // as missing.
        if (!site.rows.empty() && !site.rows.front().at(0).IsNull() && !site.rows.front().at(1).IsNull()) {
            // kept encrypted at rest; decrypted only for the reading, never written anywhere
            const TSegredosGuardados segredos = TSegredosGuardados::DoHost(Host());
            acesso.codigoAcesso =
                segredos.Decifra(site.rows.front().at(0).AsString(), "TCONFIG_ACESSOSITEGOV.BDCODIGOACESSO").Reveal();
            acesso.senha = segredos.Decifra(site.rows.front().at(1).AsString(), "TCONFIG_ACESSOSITEGOV.BDSENHA");
            temAcesso = true;
        }
    }
    if (inicioDCTF <= 0) {
        Falha(kSemInicioDCTFWeb, empresa);
        // Reached only when a person runs the import, since Falha has already thrown in an
        // unattended run.
        throw Error(kSemInicioDCTFWeb);
    }
    // The span never begins before the company's own start: a span from 202401 with a start of
    // 202403 is read from 202403. With a start of 202405 and a reference of 202403 there is
    // nothing to read, and the next line returns before the access is even required.
    const int de = std::max(InicioPeriodoDCTFWeb(referencia, periodo_), inicioDCTF);
    if (de > referencia) return;
    if (!temAcesso) {
        const std::string texto = "O código de acesso e a senha do e-CAC da empresa " + std::to_string(empresa) + " não estão cadastrados.";
        Falha(texto, empresa);
        throw Error(texto);
    }
    std::vector<ILeitorDeclaracoesECAC::TDeclaracao> declaracoes;
    try {
        declaracoes = leitor_->Le(documento, acesso, de, referencia);
    } catch (const Error& e) {
        Falha(e.what(), empresa);  // what is stored stays as it was
        throw;
    }
    // a portal that lists nothing tells nothing: the stored references stay
    if (declaracoes.empty()) {
        Inconsistencias->Add_Atencao("O e-CAC não listou declarações da DCTFWeb da empresa " + std::to_string(empresa) + " de " +
                                     std::to_string(de) + " a " + std::to_string(referencia) + ".");
        return;
    }
    Transaction t(db.Connection(), db.WriteOptions());
    // Steps by calendar month, since adding 1 to 202312 would give 202313 and not 202401.
    for (int ref = de; ref <= referencia; ref = TReferencia_VEK(ref).AddMonths(1).GetAnoMesDB()) {
        const ILeitorDeclaracoesECAC::TDeclaracao* achada = nullptr;
        // The search does not stop at the first match, so when the list has several declarations
        // for one reference the last one is stored.
        for (const auto& d : declaracoes)
            if (d.referencia == ref) achada = &d;
        if (achada != nullptr) {
            Inconsistencias->Add_Informativo("Referência " + std::to_string(ref) + ": transmitida em " + achada->transmissao.ToString() +
                                             " (" + achada->tipo + ")");
            t.Execute("update or insert into KPX_EMP_DCTFWEB (BDCODEMP, BDREF, BDDATACONSULTA, BDDATATRANSMISSAO, BDTIPO,"
                      " BDVALORAPURADO, BDVALORPAGAR) values (?, ?, current_timestamp, ?, ?, ?, ?) matching (BDCODEMP, BDREF)",
                      {empresa, ref, achada->transmissao, achada->tipo, achada->valorApurado, achada->valorPagar});
        } else {
            // A month missing from a list that is not empty is stored as consulted but not
            // transmitted, and nulls replace the values an earlier import left there.
            t.Execute("update or insert into KPX_EMP_DCTFWEB (BDCODEMP, BDREF, BDDATACONSULTA, BDDATATRANSMISSAO, BDTIPO,"
                      " BDVALORAPURADO, BDVALORPAGAR) values (?, ?, current_timestamp, null, null, null, null)"
                      " matching (BDCODEMP, BDREF)",
                      {empresa, ref});
        }
    }
    // A single commit covers the whole span, so its months are stored together.
    t.Commit();
}

}  // namespace pm
