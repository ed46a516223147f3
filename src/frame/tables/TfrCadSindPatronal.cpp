/*
 * Builds and runs the entry screen of patronal unions. The constructor creates the controls and
 * binds them to columns; FormCreate then creates the manager and the taxpayer lookup that the
 * handlers use. Whether the city comes from the record, the keyboard, the postal code search or
 * the taxpayer lookup, it passes through AtualizaCidade, which shows the state and, when asked to,
 * updates area codes. FCodCidade holds the last city taken into account, so that area codes change
 * only with the city. Marking a union inactive is refused while companies still use it.
 */
#include "frame/tables/TfrCadSindPatronal.h"

#include "platform/core/TDateTime_VEK.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/screens/staff/TCidadeMGR.h"
#include "platform/screens/staff/TDadosContribuinteOnline.h"
#include "platform/screens/staff/TEdit_CpfCnpj.h"
#include "platform/screens/staff/TSearchCEP.h"
#include "platform/ui/IDialogService.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/IDialogService.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"

namespace pm {

namespace {

// The suggestions loaded into the street type combo, in the order they are listed.
constexpr const char* kTiposLogradouro[] = {"Rua",   "Avenida", "Alameda", "Travessa", "Praça", "Rodovia", "Estrada",
                                            "Largo", "Viela",   "Via",     "Quadra",   "Setor", "Vila"};

}  // namespace

// Controls are created before anything that refers to them: the search buttons, the postal code
// search and the lookup button near the end all take edits made further up.
TfrCadSindPatronal::TfrCadSindPatronal(TComponent* owner) : TfrCadastro_Padrao_VEK(owner) {
    SetCaption("Cadastro de sindicatos patronais");
    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
    TFieldsContainerFolha& c = *ContainerFolha;
    auto texto = [](TEdit* edit, int tamanho) { edit->SetMaxLength(tamanho); };

    Campo(c, "BDCODSINPAT", lbCODSINPAT, "Código:", edCODSINPAT, "edCODSINPAT").SetNovoCodigo();
    edCODSINPAT->SetMaxLength(4);
    edCODSINPAT->SetAceitaZero(false);
    Campo(c, "BDDESCSINPAT", lbDESCSINPAT, "* Descrição:", edDESCSINPAT, "edDESCSINPAT").SetObrigatorio();
    texto(edDESCSINPAT, 60);
    Campo(c, "BDAPELIDOSINPAT", lbAPELIDOSINPAT, "* Apelido:", edAPELIDOSINPAT, "edAPELIDOSINPAT").SetObrigatorio();
    texto(edAPELIDOSINPAT, 20);
    Campo(c, "BDENTSINPAT", lbENTSINPAT, "(Campo não utilizado) Entidade:", edENTSINPAT, "edENTSINPAT");
    texto(edENTSINPAT, 20);
    // The field is hidden but stays bound to its column in the container.
    lbENTSINPAT->SetVisible(false);
    edENTSINPAT->SetVisible(false);
    Campo(c, "BDCNPJSINPAT", lbCNPJSINPAT, "CNPJ:", edCNPJSINPAT, "edCNPJSINPAT");
    edCNPJSINPAT->OnExit = Method(this, &TfrCadSindPatronal::edCNPJSINPATExit);

    Campo(c, "BDLOGRESINPAT", lbLOGRESINPAT, "Endereço:", cbLOGRESINPAT, "cbLOGRESINPAT").SetValorTexto();
    for (const char* tipo : kTiposLogradouro) cbLOGRESINPAT->Items().Add(tipo);
    edENDSINPAT = Add<TEdit>("edENDSINPAT");
    // This edit has no label of its own, as it shares the one of the street type beside it, so its
    // title is set here.
    c.Add("BDENDSINPAT", edENDSINPAT).SetTitulo("Endereço");
    texto(edENDSINPAT, 40);
    Campo(c, "BDNUMSINPAT", lbNUMSINPAT, "Número:", edNUMSINPAT, "edNUMSINPAT");
    texto(edNUMSINPAT, 6);
    Campo(c, "BDCOMPLSINPAT", lbCOMPLSINPAT, "Complemento:", edCOMPLSINPAT, "edCOMPLSINPAT");
    texto(edCOMPLSINPAT, 20);
    Campo(c, "BDBAISINPAT", lbBAISINPAT, "Bairro:", edBAISINPAT, "edBAISINPAT");
    texto(edBAISINPAT, 20);
    Campo(c, "BDCEPSINPAT", lbCEPSINPAT, "CEP:", edCEPSINPAT, "edCEPSINPAT");
    texto(edCEPSINPAT, 9);
    spCEPSearchButton = Add<TSpeedButton>("spCEPSearchButton");

    Campo(c, "BDCODCID", lbCODCID, "Cidade:", edCODCID, "edCODCID");
    // The city is searched in TCIDADE by code, with the name as its description; the consult opens
    // the full list.
    edCODCID->SetPesquisa("TCIDADE", "BDCODCID", "BDNOMCID");
    edCODCID->SetConsulta("TfrConsultaCidades");
    edCODCID->SetMaxLength(7);
    edCODCID->OnExit = Method(this, &TfrCadSindPatronal::edCODCIDExit);
    spConsultaCidade = Add<TSpeedButton>("spConsultaCidade");
    pnUFCID = Add<TPanel>("pnUFCID");
    // The panel only displays the state, so the Tab key passes over it.
    pnUFCID->SetTabStop(false);

    Campo(c, "BDCODCONTRSIND", lbCODCONTRSIND, "Tabela:", edCODCONTRSIND, "edCODCONTRSIND");
    edCODCONTRSIND->SetPesquisa("KPXF_TABELAS_TCONTRSIND", "BDCODCONTRSIND", "BDDESCCONTRSIND");
    edCODCONTRSIND->SetConsulta("TfrConsultaTabContrSind");
    edCODCONTRSIND->SetMaxLength(4);
    spConsultaTabela = Add<TSpeedButton>("spConsultaTabela");

    // Area code and number of the telephone, the fax and the mobile.
    struct Telefone {
        const char* colDDD;
        const char* colNumero;
        TLabel** label;
        const char* legenda;
        TEdit_Codigo_Padrao** ddd;
        const char* nomeDDD;
        TEdit** numero;
        const char* nomeNumero;
        const char* tituloDDD;
        const char* tituloNumero;
    };
    // The table holds the addresses of the member pointers, because the controls do not exist yet
    // and the loop below fills the members in as it creates them.
    const Telefone telefones[] = {
        {"BDDDDSINPAT", "BDFONESINPAT", &lbDDDSINPAT, "DDD/Telefone:", &edDDDSINPAT, "edDDDSINPAT", &edFONESINPAT,
         "edFONESINPAT", "DDD", "Telefone"},
        {"BDDDDFAXSINPAT", "BDFAXSINPAT", &lbDDDFAXSINPAT, "DDD/Fax:", &edDDDFAXSINPAT, "edDDDFAXSINPAT", &edFAXSINPAT,
         "edFAXSINPAT", "DDD fax", "Fax"},
        {"BDDDDCELULARSINDPAT", "BDCELULARSINDPAT", &lbDDDCELULARSINDPAT, "DDD/Celular:", &edDDDCELULARSINDPAT,
         "edDDDCELULARSINDPAT", &edCELULARSINDPAT, "edCELULARSINDPAT", "DDD celular", "Celular"},
    };
    // The first round creates edDDDSINPAT and edFONESINPAT under the single label "DDD/Telefone:".
    for (const Telefone& t : telefones) {
        // The caption names both fields of the pair, so each gets a separate title, such as "DDD
        // fax" and "Fax".
        Campo(c, t.colDDD, *t.label, t.legenda, *t.ddd, t.nomeDDD).SetTitulo(t.tituloDDD);
        (*t.ddd)->SetMaxLength(2);
        *t.numero = Add<TEdit>(t.nomeNumero);
        (*t.numero)->SetMaxLength(10);
        c.Add(t.colNumero, *t.numero).SetTitulo(t.tituloNumero);
    }

    Campo(c, "BDSITESINPAT", lbSITESINPAT, "Site:", edSITESINPAT, "edSITESINPAT");
    texto(edSITESINPAT, 150);
    Campo(c, "BDEMAILSINPAT", lbEMAILSINPAT, "e-mail:", edEMAILSINPAT, "edEMAILSINPAT");
    texto(edEMAILSINPAT, 150);
    Campo(c, "BDCALCCODBARRASINPAT", lbCALCCODBARRASINPAT, "Código entidade:", edCALCCODBARRASINPAT, "edCALCCODBARRASINPAT");
    texto(edCALCCODBARRASINPAT, 20);
    Campo(c, "BDCODCEDENTESINPAT", lbCODCEDENTESINPAT, "Código cedente:", edCODCEDENTESINPAT, "edCODCEDENTESINPAT");
    texto(edCODCEDENTESINPAT, 20);

    Campo(c, "BDCODBAN", lbCODBAN, "Banco:", edCODBAN, "edCODBAN");
    edCODBAN->SetPesquisa("TBANCOS", "BDCODBAN", "BDNOMBAN");
    edCODBAN->SetConsulta("TfrConsultaBancos");
    edCODBAN->SetMaxLength(4);
    spConsultaBanco = Add<TSpeedButton>("spConsultaBanco");
    Campo(c, "BDCODAG", lbCODAG, "Agência:", edCODAG, "edCODAG");
    edCODAG->SetPesquisa("TBANCOS_AG", "BDCODAG", "BDNOMAG");
    edCODAG->SetConsulta("TfrConsultaBancosAg");
    edCODAG->SetMaxLength(7);
    // A branch code has meaning only within its bank, so the bank typed narrows the branch search.
    edCODAG->AddMasterEdit(edCODBAN);
    spConsultaAgencia = Add<TSpeedButton>("spConsultaAgencia");

    ckINATIVO = Add<TCheckBox>("ckINATIVO");
    ckINATIVO->SetCaption(":Inativo");
    c.Add("BDINATIVO", ckINATIVO).SetTitulo("Inativo");
    ckINATIVO->OnClick = Method(this, &TfrCadSindPatronal::ckINATIVOClick);
    Campo(c, "BDDATABASESINPAT", lbDATABASESINPAT, "Data-base:", cbDATABASESINPAT, "cbDATABASESINPAT");
    // A drop-down list takes no free text, so only the twelve months can be chosen.
    cbDATABASESINPAT->SetStyle(TComboBoxStyle::csDropDownList);
    // Months are added from 1 to 12, so January is item 0 and December item 11.
    for (int mes = 1; mes <= 12; ++mes) cbDATABASESINPAT->Items().Add(GetMesExtenso(mes));

    // Each search button opens the consult of its edit, as F9 there does.
    for (auto [botao, edit] : {std::pair{spConsultaCidade, edCODCID}, std::pair{spConsultaTabela, edCODCONTRSIND},
                               std::pair{spConsultaBanco, edCODBAN}, std::pair{spConsultaAgencia, edCODAG}}) {
        botao->SetHint("Consultar (F9)");
        botao->SetImageIndex(0);
        botao->SetBeside(edit);
        // The edit's pointer is copied into the handler, because the loop variables are gone by
        // the time of a click.
        botao->OnClick = [edit = edit](TObject*) {
            // The focus moves to the edit first, when it can take it, so the consult opens from
            // there as it does with F9.
            if (edit->CanFocus()) edit->SetFocus();
            edit->AbreConsulta();
        };
    }

    // Beside the CNPJ it reads, as the postal-code search beside the postal code.
    spDadosContribuinteOnline = Add<TSpeedButton>("spDadosContribuinteOnline");
    spDadosContribuinteOnline->SetBeside(edCNPJSINPAT);
    spDadosContribuinteOnline->SetCaption("Dados da Receita");
    spDadosContribuinteOnline->SetHint("Busca dados do contribuinte no site da receita federal");
    spDadosContribuinteOnline->OnClick = Method(this, &TfrCadSindPatronal::spDadosContribuinteOnlineClick);

    SearchCEP = Create<TSearchCEP>(this);
    // The controls are matched by position, so the order matters; the nullptr keeps the place of a
    // field this screen does not supply.
    SearchCEP->SetCampos({edCEPSINPAT, cbLOGRESINPAT, edENDSINPAT, edCOMPLSINPAT, edBAISINPAT, nullptr, pnUFCID, edCODCID});
    SearchCEP->SetBotao(spCEPSearchButton);
    spCEPSearchButton->SetCaption("Buscar CEP");
    spCEPSearchButton->SetBeside(edCEPSINPAT);
    // The search fills the city by code, without the person leaving the edit, so the state and the
    // area codes are updated from here.
    SearchCEP->OnPreenchido = [this] { AtualizaCidade(true); };
    Inconsistencias = Create<TInconsistencias_VEK>(this);

    ContainerFolha->AfterLoadFields = Method(this, &TfrCadSindPatronal::ContainerFolhaAfterLoadFields);
    ContainerFolha->AfterInsert = Method(this, &TfrCadSindPatronal::ContainerFolhaAfterInsert);
}

void TfrCadSindPatronal::FormCreate() {
    TfrCadastro_Padrao_VEK::FormCreate();
    FCodCidade = 0;
    // The manager must exist before the container is bound to it on the next line.
    sindicatos_ = Possui(TSindPatronalMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*sindicatos_, *ContainerFolha);
    ContainerFolha->SetSearch("TfrConsultaSindPatronal");
    // The CNPJ exit, the lookup button and the insert handler all use this object, so it has to be
    // in place before they run.
    dadosContribuinte_ = Create<TDadosContribuinteOnline>(this);
}

void TfrCadSindPatronal::ContainerFolhaAfterLoadFields(TObject*) {
    // Taking the loaded city as the current one keeps the stored area codes when the person merely
    // passes through the city edit.
    if (edCODCID->ValorInformado()) FCodCidade = edCODCID->ValorInteger();
    // Loading refreshes only the state shown; the area codes stay as recorded.
    AtualizaCidade(false);
}

// A new union: its data may come from the federal revenue once its CNPJ is typed.
void TfrCadSindPatronal::ContainerFolhaAfterInsert(TObject*) {
    // With 0 here, the first city given to the new union counts as a change and sets its area
    // codes.
    FCodCidade = 0;
    AtualizaCidade(false);
    // The offer is skipped when there is no one to answer a dialog.
    if (Dialogs().Interactive()) pAbreDadosReceita(true);
}

void TfrCadSindPatronal::edCNPJSINPATExit(TObject*) {
    // The lookup runs only when one is still pending, the person is not moving back up the form,
    // and the CNPJ has its full 14 digits.
    if (edCNPJSINPAT->GetExitAcima() || !dadosContribuinte_->Pendente() || edCNPJSINPAT->Digitos().size() != 14) return;
    pAbreDadosReceita(false);
}

void TfrCadSindPatronal::edCODCIDExit(TObject*) {
    // Leaving with Esc changes neither the state shown nor the area codes.
    if (edCODCID->LastExit() == TExitKind::Esc) return;
    AtualizaCidade(true);
}

// Refreshes the state panel on every call, and with trocaDDD also the area codes when the city
// differs from FCodCidade.
void TfrCadSindPatronal::AtualizaCidade(bool trocaDDD) {
    TCidadeMGR cidades(Servico<DbContext>(), nullptr, false);
    const int codigo = edCODCID->ValorInformado() ? edCODCID->ValorInteger() : 0;
    // The query is made only for a positive code; with no city, or one not found, the panel is
    // blanked.
    pnUFCID->SetCaption(codigo > 0 && cidades.SelectCidade(codigo) ? cidades.FN("BDSIGLAUF").AsString() : std::string());
    // With FCodCidade at 10, leaving the edit with 10 keeps area codes typed by hand, while 12
    // replaces them. An empty city leaves both the codes and FCodCidade alone.
    if (!trocaDDD || codigo == 0 || codigo == FCodCidade) return;
    FCodCidade = codigo;
    // The mobile keeps its own area code: a mobile number often comes from elsewhere.
    TCidadeMGR::SetDDDList(*this, codigo, {edDDDSINPAT, edDDDFAXSINPAT});
}

void TfrCadSindPatronal::ckINATIVOClick(TObject*) {
    // Loading a record may set the box too, and that is no decision of the person; without a code
    // there is no union to look up.
    if (ContainerFolha->Carregando() || !edCODSINPAT->ValorInformado()) return;
    if (!FInativo && ckINATIVO->Checked()) {
        TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Servico<DbContext>());
        // The session's reference is set before the query, so the companies are read for that
        // competence.
        sql->SetCompentencia(Host().WP_REFERENCIA());
        // The inner join lists the companies of the union that are found in both views.
        sql->CommandText("select GRCS.BDCODEMP, REF.BDNOMEMP from VW_KPXF_BASE_TEMPGRCS GRCS join VW_TEMPRESAS_REF REF on REF.BDCODEMP = GRCS.BDCODEMP where GRCS.BDCODSINPAT = ? order by GRCS.BDCODEMP",
                         CommandMode::Open, {edCODSINPAT->ValorInteger()});
        if (!sql->IsEmpty()) {
            Inconsistencias->Clear();
            Inconsistencias->SetCaption(kNaoInativa);
            for (sql->First(); !sql->Eof(); sql->Next())
                Inconsistencias->Add_Erro("Empresa: " + sql->FN("BDCODEMP").AsString() + " - " + sql->FN("BDNOMEMP").AsString() + ".");
            // Set before the box is cleared: if clearing it raises this event again, the nested
            // call skips the check and just resets the flag.
            FInativo = true;
            // The box is cleared before the list of companies is shown, so the union is already
            // active again while the person reads it.
            ckINATIVO->SetChecked(false);
            Inconsistencias->Execute();
        }
    }
    // Also reached when the box is cleared by hand, so the next attempt to mark it is checked
    // again.
    FInativo = false;
}

void TfrCadSindPatronal::spDadosContribuinteOnlineClick(TObject*) { pAbreDadosReceita(false); }

// The confirmar flag is passed on to the lookup: true for the offer on a new union, false from the
// button and the CNPJ exit.
void TfrCadSindPatronal::pAbreDadosReceita(bool confirmar) {
    SetCamposBuscaDadosContribuinte();
    // When the lookup reports success the city may have been filled in by code, so it is handled
    // as if it had been typed.
    if (dadosContribuinte_->Execute(*this, confirmar)) AtualizaCidade(true);
}

// Tells the lookup which control receives each item. The company name goes to the description and
// the trade name to the nickname, while telephone and e-mail have no control assigned here.
void TfrCadSindPatronal::SetCamposBuscaDadosContribuinte() {
    TCamposDadosContribuinte campos;
    campos.bairro = edBAISINPAT;
    campos.cep = edCEPSINPAT;
    campos.complemento = edCOMPLSINPAT;
    campos.endereco = edENDSINPAT;
    campos.tipoLogradouro = cbLOGRESINPAT;
    campos.cidade = edCODCID;
    campos.razaoSocial = edDESCSINPAT;
    campos.nomeFantasia = edAPELIDOSINPAT;
    campos.numero = edNUMSINPAT;
    campos.cnpj = edCNPJSINPAT;
    dadosContribuinte_->SetCamposBuscaDadosContribuinte(campos);
}

}  // namespace pm
