/*
 * Edits one company's data for one competence, a record keyed by code and competence. FormCreate
 * creates the managers and hooks the container's events, so it has to run before any step that
 * reads the database. Leaving the code proposes a competence, and the lookup that follows ends in
 * RegistroCarregado or RegistroNovo, which fill the screen and note the key shown. A save passes
 * through ValidaRegistro, GravaParametros and RegistroGravado. The texts kept in sugestao_ let
 * DescartaSugestoes tell a new record nobody changed from one with typed data before the screen
 * moves on.
 */
#include "platform/screens/staff/TfrCadEmpresas.h"

#include "platform/core/CpfCnpj.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/staff/company/TGravadorEmpresa.h"
#include "platform/screens/staff/TEdit_CpfCnpj.h"
#include "platform/staff/company/TEmpresaCadastroMGR.h"
#include "platform/staff/company/TEmpresasMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/screens/staff/TConsultaDescricoes.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace {

constexpr const char* kColaboradores = "A empresa tem colaboradores cadastrados e não pode ser excluída!";
constexpr const char* kUltimaCompetencia =
    "Esta é a única competência cadastrada da empresa: a empresa será excluída. Confirma?";

// The payment rules as the combos offer them.
const std::vector<DbValue> kRegras{DbValue(static_cast<int>(rpUltimoDiaUtil)), DbValue(static_cast<int>(rpQuintoDiaUtil))};

// The items must stay in the order of kRegras, because DadosDaTela uses the chosen position as an
// index into it: position 0 is rpUltimoDiaUtil and position 1 is rpQuintoDiaUtil. A new rule needs
// an entry in both places.
void PreencheRegras(TComboBox& combo) {
    combo.SetStyle(TComboBoxStyle::csDropDownList);
    combo.Items().Add("Último dia útil do mês");
    combo.Items().Add("5º dia útil do mês seguinte");
}

}  // namespace

TfrCadEmpresas::TfrCadEmpresas(TComponent* owner) : TfrCadastro_Padrao_VEK(owner) {
    SetCaption("Cadastro de empresas");
    fcEmpresa = Add<TFieldsContainerFolha>("fcEmpresa");
    Campo(*fcEmpresa, "BDCODEMP", lbCODEMP, "* Empresa:", edCODEMP, "edCODEMP").SetChave().SetConsulta("TfrConsultaEmpresas");
    // Zero stays out of the codes because empresaCarregada_ uses it to mean that no record is
    // shown.
    edCODEMP->SetAceitaZero(false);
    edCODEMP->OnExit = Method(this, &TfrCadEmpresas::edCODEMPExit);  // before the container's lookup
    Campo(*fcEmpresa, "BDREFEMP", lbREFEMP, "* A partir da competência:", edREFEMP, "edREFEMP").SetChave();
    edREFEMP->OnExit = Method(this, &TfrCadEmpresas::edREFEMPExit);

    Campo(*fcEmpresa, "BDNOMEMP", lbNOMEMP, "* Razão social:", edNOMEMP, "edNOMEMP").SetObrigatorio();
    edNOMEMP->SetMaxLength(150);
    Campo(*fcEmpresa, "BDAPEEMP", lbAPEEMP, "Nome fantasia:", edAPEEMP, "edAPEEMP");
    edAPEEMP->SetMaxLength(150);

    // The document type is not registered with the container, so it takes no part in
    // TextosDosCampos. It only mirrors the type held by edCNPJEMP, and the two handlers set below
    // keep them in step in both directions.
    lbTIPODOC = Add<TLabel>("lbTIPODOC");
    lbTIPODOC->SetCaption("Documento:");
    cbTIPODOC = Add<TComboBox>("cbTIPODOC");
    cbTIPODOC->SetStyle(TComboBoxStyle::csDropDownList);
    cbTIPODOC->Items().Add("CNPJ");
    cbTIPODOC->Items().Add("CPF");
    cbTIPODOC->SetItemIndex(0);
    cbTIPODOC->OnChange = Method(this, &TfrCadEmpresas::cbTIPODOCChange);
    Campo(*fcEmpresa, "BDCNPJEMP", lbCNPJEMP, "* CNPJ/CPF:", edCNPJEMP, "edCNPJEMP").SetObrigatorio();
    edCNPJEMP->OnMudaTipo = Method(this, &TfrCadEmpresas::edCNPJEMPMudaTipo);
    edCNPJEMP->OnExit = Method(this, &TfrCadEmpresas::edCNPJEMPExit);

    Campo(*fcEmpresa, "BDCODCID", lbCODCID, "Cidade:", edCODCID, "edCODCID");
    edCODCID->SetConsulta("TfrConsultaCidades");
    pnCIDADE = Add<TPanel>("pnCIDADE");

    Campo(*fcEmpresa, "BDPAGEMP", lbPAGEMP, "* Pagamento dos empregados:", cbPAGEMP, "cbPAGEMP").SetValores(kRegras).SetObrigatorio();
    PreencheRegras(*cbPAGEMP);
    Campo(*fcEmpresa, "BDPAGEMPCONTR", lbPAGEMPCONTR, "* Pagamento dos contribuintes:", cbPAGEMPCONTR, "cbPAGEMPCONTR")
        .SetValores(kRegras)
        .SetObrigatorio();
    PreencheRegras(*cbPAGEMPCONTR);

    Campo(*fcEmpresa, "BDCODINSS", lbCODINSS, "* Tabela de INSS:", edCODINSS, "edCODINSS").SetObrigatorio();
    edCODINSS->SetConsulta("TfrConsultaTabInss");
    pnINSS = Add<TPanel>("pnINSS");
    Campo(*fcEmpresa, "BDCODIR", lbCODIR, "* Tabela de IR:", edCODIR, "edCODIR").SetObrigatorio();
    edCODIR->SetConsulta("TfrConsultaTabIr");
    pnIR = Add<TPanel>("pnIR");

    Campo(*fcEmpresa, "BDCODFPASTERC", lbCODFPASTERC, "FPAS e terceiros:", edCODFPASTERC, "edCODFPASTERC");
    pnFPAS = Add<TPanel>("pnFPAS");
    Campo(*fcEmpresa, "BDALIQRAT", lbALIQRAT, "Alíquota RAT (%):", edALIQRAT, "edALIQRAT");
    // One digit without decimals still lets 4 to 9 be typed; ValidaRegistro narrows the rate to 0,
    // 1, 2 or 3.
    edALIQRAT->SetDigitos(1);
    edALIQRAT->SetDecimais(0);
    Campo(*fcEmpresa, "BDFAP", lbFAP, "FAP:", edFAP, "edFAP");
    // One whole digit and four decimals are what the accepted range, 0,5000 to 2,0000, needs.
    edFAP->SetDigitos(1);
    edFAP->SetDecimais(4);
    ckPISFOLHA = Add<TCheckBox>("ckPISFOLHA");
    ckPISFOLHA->SetCaption("PIS sobre a folha de pagamento");
    fcEmpresa->Add("BDPISFOLHA", ckPISFOLHA, nullptr).SetTitulo("PIS sobre a folha");
    Campo(*fcEmpresa, "BDARREDLIQEMP", lbARREDLIQEMP, "Arredondar o líquido para:", edARREDLIQEMP, "edARREDLIQEMP");
    edARREDLIQEMP->SetDigitos(4);
    edARREDLIQEMP->SetDecimais(2);
    ckESTOUROEMP = Add<TCheckBox>("ckESTOUROEMP");
    ckESTOUROEMP->SetCaption("Descontos acima dos proventos para o mês seguinte");
    fcEmpresa->Add("BDESTOUROEMP", ckESTOUROEMP, nullptr).SetTitulo("Descontos acima dos proventos para o mês seguinte");
    ckSENHAARQEMP = Add<TCheckBox>("ckSENHAARQEMP");
    ckSENHAARQEMP->SetCaption("PDF de cada colaborador protegido pelo seu CPF");
    ckSENHAARQEMP->SetHint("O recibo e os demais arquivos de cada colaborador só abrem com os números do seu CPF");
    fcEmpresa->Add("BDSENHAARQEMP", ckSENHAARQEMP, nullptr).SetTitulo("PDF de cada colaborador protegido pelo seu CPF");

    // Each row ties a code edit to the panel for its description, the lookup and the refusal
    // message. The rows copy the pointers, so the table can only be filled once the edits and
    // panels above exist. ValidaRegistro walks it in this order, which decides which wrong code is
    // reported first.
    codigos_ = {
        {edCODCID, pnCIDADE, TConsultaDescricoes::kCidade, "Cidade não cadastrada!"},
        {edCODINSS, pnINSS, TConsultaDescricoes::kTabelaInss, "Tabela de INSS não cadastrada!"},
        {edCODIR, pnIR, TConsultaDescricoes::kTabelaIr, "Tabela de IR não cadastrada!"},
        {edCODFPASTERC, pnFPAS, TConsultaDescricoes::kFpas, "FPAS não cadastrado!"},
    };
    for (const auto& codigo : codigos_) {
        codigo.edit->OnExit = Method(this, &TfrCadEmpresas::edCodigoDescritoExit);
        codigo.painel->SetTabStop(false);
    }

    // Ctrl+N starts a new company, with the next code.
    spNovo->OnClick = Method(this, &TfrCadEmpresas::spNovoEmpresaClick);
    for (TSpeedButton* navega : {spPrimeiro, spAnterior, spProximo, spUltimo}) {
        // The capture takes the base's handler before the assignment replaces it, so base still
        // runs the original navigation. The suggestions go first; otherwise the base would meet an
        // insertion the person never made.
        navega->OnClick = [this, base = navega->OnClick](TObject* sender) {
            DescartaSugestoes();
            base(sender);
        };
    }
}

// Defined here because the header only forward-declares TGravadorEmpresa, and the unique_ptr needs
// the complete type to destroy it.
TfrCadEmpresas::~TfrCadEmpresas() = default;

// --- handlers ---

void TfrCadEmpresas::edCODEMPExit(TObject*) {
    if (edCODEMP->GetExitAcima() || !edCODEMP->ValorInformado()) return;
    const int codigo = edCODEMP->ValorInteger();
    // Passing through the code without changing it must not replace the competence shown, which
    // may be another than the one in force.
    if (fcEmpresa->Estado() != TEstadoRegistro::Vazio && codigo == empresaCarregada_) return;
    // This comes before the competence is set because DescartaSugestoes writes back the text it
    // finds in edREFEMP. The code just typed survives, since it is read from the edit and
    // restored.
    DescartaSugestoes();
    // The competence whose data the container then looks up.
    const int vigente = empresas_->CompetenciaVigente(codigo, CompetenciaDoHost());
    // A result of 0 means the company has no data in force at the working competence, as with a
    // new code; the record then starts at the working competence itself.
    edREFEMP->SetData_AnoMesBD(vigente != 0 ? vigente : CompetenciaDoHost());
}

void TfrCadEmpresas::edREFEMPExit(TObject*) {
    // The suggestions were made for the key noted in competenciaCarregada_. With another
    // competence typed they no longer apply, and an untouched insertion is emptied while the new
    // key stays in the edits.
    if (!edREFEMP->GetExitAcima() && edREFEMP->GetData_AnoMesBD() != competenciaCarregada_) DescartaSugestoes();
}

void TfrCadEmpresas::cbTIPODOCChange(TObject*) {
    // Position 1 is CPF; whatever else the combo holds, even no selection, is treated as CNPJ.
    edCNPJEMP->SetTipo(cbTIPODOC->ItemIndex() == 1 ? TTipoDocumento::Cpf : TTipoDocumento::Cnpj);
}

void TfrCadEmpresas::edCNPJEMPMudaTipo(TObject*) {
    cbTIPODOC->SetItemIndex(edCNPJEMP->Tipo() == TTipoDocumento::Cpf ? 1 : 0);
}

void TfrCadEmpresas::edCNPJEMPExit(TObject*) {
    if (edCNPJEMP->GetExitAcima()) return;
    // ConfereDocumento has already shown the message; the focus goes back so the number is
    // corrected before the person moves on. ValidaRegistro repeats the check for saves that do not
    // pass through this exit.
    if (!ConfereDocumento()) edCNPJEMP->SetFocus();
}

void TfrCadEmpresas::edCodigoDescritoExit(TObject* sender) { TCodigoDescrito::Sai(codigos_, sender, this, cadastro_->Db()); }

void TfrCadEmpresas::spNovoEmpresaClick(TObject* sender) {
    DescartaSugestoes();
    // The base decides what happens to the record on screen, so its outcome is read from the state
    // and the competence afterwards. If either shows that something remained, the new code is not
    // fetched.
    spNovoClick(sender);
    // Changes kept pending (or a field that kept the focus) leave the record as it was.
    if (fcEmpresa->Estado() != TEstadoRegistro::Vazio || !edREFEMP->IsEmpty()) return;
    fcEmpresa->Limpa();
    // The next code is looked up like a typed one. As no data exists for it, the competence
    // becomes the working one and the defaults come from RegistroNovo.
    CarregaEmpresa(empresas_->ProximoCodigo());
    if (edNOMEMP->CanFocus()) edNOMEMP->SetFocus();
}

// Takes the first object of the list as the company's code edit. When it is absent, of another
// type or without a value, the screen simply opens with no record. CarregaEmpresa uses empresas_,
// so FormCreate has to come before this call.
void TfrCadEmpresas::SetListaObj(const TListaObj& lista) {
    TfrCadastro_Padrao_VEK::SetListaObj(lista);
    if (auto* empresa = lista.As<TEdit_Codigo_Padrao>(0); empresa != nullptr && empresa->ValorInformado())
        CarregaEmpresa(empresa->ValorInteger());
}

// --- steps ---

void TfrCadEmpresas::FormCreate() {
    TfrCadastro_Padrao_VEK::FormCreate();
    DbContext& db = Servico<DbContext>();
    cadastro_ = Possui(TEmpresaCadastroMGR::CreateMgr(db, this, true));
    empresas_ = Possui(TEmpresasMGR::CreateMgr(db, this, false));
    // The writer is built on the record's manager, so cadastro_ has to be assigned first.
    gravador_ = std::make_unique<TGravadorEmpresa>(*cadastro_);
    // Who opens an employee's files is the company's decision, taken by an administrator.
    ckSENHAARQEMP->SetEnabled(Host().Usuario().administrador);
    SetFieldsContainer(*cadastro_, *fcEmpresa);
    fcEmpresa->AfterLoadFields = Method(this, &TfrCadEmpresas::RegistroCarregado);
    fcEmpresa->AfterInsert = Method(this, &TfrCadEmpresas::RegistroNovo);
    fcEmpresa->OnValidateOK = Method(this, &TfrCadEmpresas::ValidaRegistro);
    fcEmpresa->BeforeApplyUpdates = Method(this, &TfrCadEmpresas::GravaParametros);
    fcEmpresa->AfterApplyUpdates = Method(this, &TfrCadEmpresas::RegistroGravado);
    fcEmpresa->BeforeDelete = Method(this, &TfrCadEmpresas::ExcluiParametros);
    fcEmpresa->AfterCancel = [this](TObject*) { AtualizaDescricoes(); };
    fcEmpresa->AfterDelete = [this](TObject*) {
        // With the key cleared, the exit handlers no longer take the deleted company and
        // competence for the record shown.
        empresaCarregada_ = 0;
        competenciaCarregada_ = 0;
        AtualizaDescricoes();
    };
}

void TfrCadEmpresas::FormShow() {
    TfrCadastro_Padrao_VEK::FormShow();
    // Opened on a company: the person goes on with its data.
    if (fcEmpresa->Estado() != TEstadoRegistro::Vazio && edNOMEMP->CanFocus()) edNOMEMP->SetFocus();
}

void TfrCadEmpresas::FormCloseQuery(bool& canClose) {
    // Runs before the base's own closing check, so a new record holding only suggestions is
    // already empty when the base looks for pending changes.
    DescartaSugestoes();
    TfrCadastro_Padrao_VEK::FormCloseQuery(canClose);
}

// --- the record ---

int TfrCadEmpresas::CompetenciaDoHost() const {
    // A host with no working competence gives 0, and the month of its current date takes its
    // place.
    const int referencia = Host().WP_REFERENCIA();
    return referencia != 0 ? referencia : TReferencia_VEK::OfDate(Host().DataAtual()).GetAnoMesDB();
}

// Does in code what leaving the code edit does by hand: sets the code, proposes the competence in
// force or the working one, then asks the container for the record. Both parts of the key must be
// in the edits before Localiza runs.
void TfrCadEmpresas::CarregaEmpresa(int codigo) {
    edCODEMP->Vale(codigo);
    const int vigente = empresas_->CompetenciaVigente(codigo, CompetenciaDoHost());
    edREFEMP->SetData_AnoMesBD(vigente != 0 ? vigente : CompetenciaDoHost());
    fcEmpresa->Localiza();
}

// The record's own lookup reads TEMPRESAS_REF alone: the record is read again with the columns
// of the other tables and shown as stored, which is also what later changes are measured against.
void TfrCadEmpresas::MostraComoGravado() {
    // The order matters: Cancela puts back the fields from the row the manager holds, so the
    // fuller row has to be read first.
    cadastro_->SelectCadastro(edCODEMP->ValorInteger(), edREFEMP->GetData_AnoMesBD());
    fcEmpresa->Cancela();
}

void TfrCadEmpresas::RegistroCarregado(TObject*) {
    // The full row is shown before the key is noted and the descriptions are refreshed, because
    // the descriptions depend on the codes then in the edits.
    MostraComoGravado();
    empresaCarregada_ = edCODEMP->ValorInteger();
    competenciaCarregada_ = edREFEMP->GetData_AnoMesBD();
    AtualizaDescricoes();
}

void TfrCadEmpresas::RegistroNovo(TObject*) {
    const int codigo = edCODEMP->ValorInteger();
    const int competencia = edREFEMP->GetData_AnoMesBD();
    empresaCarregada_ = codigo;
    competenciaCarregada_ = competencia;
    // A new competence of a company starts from its data in force there.
    const int vigente = empresas_->CompetenciaVigente(codigo, competencia);
    if (vigente != 0 && cadastro_->SelectCadastro(codigo, vigente)) {
        // The key fields are skipped so that the competence typed stays, while the rest comes from
        // the older row. For example, a company with data from January, opened at a new competence
        // in March, shows January's data under March's key. HasField leaves out fields whose
        // column the row read does not have.
        for (const auto& campo : fcEmpresa->Campos())
            if (!campo->Chave() && campo->Controle() != nullptr && cadastro_->HasField(campo->Coluna()))
                campo->Carrega(cadastro_->FN(campo->Coluna()).Value());
    } else {
        cadastro_->SelectCadastro(codigo, competencia);  // no row: the columns the save appends to
        cbTIPODOC->SetItemIndex(0);
        edCNPJEMP->SetTipo(TTipoDocumento::Cnpj);
        // Position 1 in both combos is the fifth working day of the following month.
        cbPAGEMP->SetItemIndex(1);
        cbPAGEMPCONTR->SetItemIndex(1);
        DbContext& db = cadastro_->Db();
        edCODINSS->Vale(TConsultaDescricoes::TabelaInssPrincipal(db));
        edCODIR->Vale(TConsultaDescricoes::TabelaIrPrincipal(db));
    }
    // Taken only after every field is filled. A value set after this line would look like a typed
    // change, and DescartaSugestoes would keep the record.
    sugestao_ = TextosDosCampos();
    AtualizaDescricoes();
}

// Lists the texts in the container's field order, so two calls can be compared position by
// position. Keys are left out, since a changed key alone is no change to the data, and so are
// fields without a control.
std::vector<std::string> TfrCadEmpresas::TextosDosCampos() const {
    std::vector<std::string> textos;
    for (const auto& campo : fcEmpresa->Campos())
        if (!campo->Chave() && campo->Controle() != nullptr) textos.push_back(campo->Texto());
    return textos;
}

// A new record holding only what the screen filled in is left as if untouched; its key stays.
void TfrCadEmpresas::DescartaSugestoes() {
    // Only an insertion whose texts all equal the snapshot is dropped. One altered name is enough
    // to keep it, while a name changed and typed back counts as untouched.
    if (fcEmpresa->Estado() != TEstadoRegistro::Inclusao || TextosDosCampos() != sugestao_) return;
    // Limpa empties the key edits too, so their texts are saved here and restored after it.
    const std::string codigo = edCODEMP->Text();
    const std::string competencia = edREFEMP->Text();
    fcEmpresa->Limpa();
    edCODEMP->SetText(codigo);
    edREFEMP->SetText(competencia);
    empresaCarregada_ = 0;
    competenciaCarregada_ = 0;
    AtualizaDescricoes();
}

bool TfrCadEmpresas::ConfereDocumento() {
    // The mark is set on every check, so a corrected number also clears the one left by an earlier
    // refusal.
    edCNPJEMP->SetInconsistente(!edCNPJEMP->Valido());
    if (!edCNPJEMP->Inconsistente()) return true;
    DlgWarOk(this, std::string(edCNPJEMP->NomeTipo()) + " inválido! Confira o número digitado.");
    return false;
}

bool TfrCadEmpresas::ConfereCodigo(const TCodigoDescrito& codigo) { return codigo.Confere(this, cadastro_->Db()); }

// Refreshes every description panel from the code beside it. It is called after each load,
// insertion, cancellation, deletion or discard, because the panels are not fields of the
// container.
void TfrCadEmpresas::AtualizaDescricoes() {
    for (const auto& codigo : codigos_) codigo.Mostra(cadastro_->Db());
}

// Stops at the first problem, in the order document, codes, RAT, FAP, so the person gets one
// message and the focus on that field. The flag is only ever set to true here; a record that
// passes leaves it as received.
void TfrCadEmpresas::ValidaRegistro(TObject*, bool& inconsistente) {
    if (!ConfereDocumento()) {
        edCNPJEMP->SetFocus();
        inconsistente = true;
        return;
    }
    for (const auto& codigo : codigos_) {
        if (!ConfereCodigo(codigo)) {
            codigo.edit->SetFocus();
            inconsistente = true;
            return;
        }
    }
    const Currency rat = edALIQRAT->GetValor(), fap = edFAP->GetValor();
    const auto recusa = [&](TWinControl* campo, const char* texto) {
        DlgWarOk(this, texto);
        campo->SetFocus();
        inconsistente = true;
    };
    // Zero passes both this test and the next, so the two rates may be left out. The FAP limits
    // are themselves accepted: 0,5000 and 2,0000 pass, 0,4999 and 2,0001 do not.
    if (!rat.IsZero() && rat != Currency::FromInteger(1) && rat != Currency::FromInteger(2) && rat != Currency::FromInteger(3))
        return recusa(edALIQRAT, "A alíquota RAT é de 1, 2 ou 3%!");
    // Decreto 6.957/2009
    if (!fap.IsZero() && (fap < Currency::Parse("0,5") || fap > Currency::FromInteger(2)))
        return recusa(edFAP, "O FAP vai de 0,5000 a 2,0000!");
}

// Gathers the fields without the company's code, which GravaParametros fills in from the record
// being written.
TEmpresaDados TfrCadEmpresas::DadosDaTela() const {
    TEmpresaDados dados;
    dados.nome = edNOMEMP->Text();
    dados.apelido = edAPEEMP->Text();
    dados.documento = edCNPJEMP->Digitos();
    dados.cidade = edCODCID->ValorInteger();
    // With no item chosen the position is -1, which becomes a huge index and makes at() throw;
    // both combos are therefore required fields. Position 0 gives rpUltimoDiaUtil.
    dados.pagEmp = kRegras.at(static_cast<size_t>(cbPAGEMP->ItemIndex())).AsInt32();
    dados.pagEmpContr = kRegras.at(static_cast<size_t>(cbPAGEMPCONTR->ItemIndex())).AsInt32();
    dados.codInss = edCODINSS->ValorInteger();
    dados.codIr = edCODIR->ValorInteger();
    // An empty FPAS is passed on as 0.
    dados.fpasTerceiros = edCODFPASTERC->ValorInformado() ? edCODFPASTERC->ValorInteger() : 0;
    dados.aliqRat = edALIQRAT->GetValor();
    dados.fap = edFAP->GetValor();
    dados.pisFolha = ckPISFOLHA->Checked();
    dados.arredondaLiquido = edARREDLIQEMP->GetValor();
    dados.estouroLiquido = ckESTOUROEMP->Checked();
    // For anyone but an administrator the member is left as TEmpresaDados starts it, so the
    // disabled box is never taken as a decision.
    if (Host().Usuario().administrador) dados.senhaPdf = ckSENHAARQEMP->Checked();
    return dados;
}

// The row of TEMPRESAS_REF is written; the company's other rows go in the same transaction. The
// key is the record's as written: the edits may already hold the next record's key when the
// save was asked for on leaving this one.
void TfrCadEmpresas::GravaParametros(TObject*) {
    TEmpresaDados dados = DadosDaTela();
    dados.codigo = cadastro_->FN("BDCODEMP").AsInteger();
    gravador_->Escreve(dados, cadastro_->FN("BDREFEMP").AsInteger());
}

void TfrCadEmpresas::RegistroGravado(TObject*) {
    // If the edits already hold the next record's key, reading again by them would fetch that
    // other record, so the refresh happens only while the key on screen is still the one written.
    const bool mesmoRegistro = cadastro_->FN("BDCODEMP").AsInteger() == edCODEMP->ValorInteger() &&
                               cadastro_->FN("BDREFEMP").AsInteger() == edREFEMP->GetData_AnoMesBD();
    if (!mesmoRegistro) return;
    MostraComoGravado();
    AtualizaDescricoes();
}

// Deletes the competence's rows or, when it is the last one, the whole company. With two
// competences left only the chosen one goes, without these questions; with one left, registered
// employees block the deletion, and otherwise the person must confirm. Abort leaves before the
// writer is called, so a refusal deletes nothing.
void TfrCadEmpresas::ExcluiParametros(TObject*) {
    const int codigo = cadastro_->FN("BDCODEMP").AsInteger();
    const int competencia = cadastro_->FN("BDREFEMP").AsInteger();
    const bool empresaInteira = empresas_->QuantidadeCompetencias(codigo) <= 1;
    if (empresaInteira) {
        if (empresas_->TemColaboradores(codigo)) {
            DlgWarOk(this, kColaboradores);
            Abort();
        }
        if (DlgConfSimNao(this, kUltimaCompetencia) != mrYes) Abort();
    }
    gravador_->ExcluiCompetencia(codigo, competencia, empresaInteira);
}

}  // namespace pm
