/*
 * Builds and runs the screen that records an employee and his dependants. The constructor creates
 * the controls, ties them to table fields through two containers and hooks the handlers;
 * FormCreate then gives each container its manager. After a load the handlers select the record
 * again for the competence, and a save goes from the controls through Colaborador() or
 * Dependente() to TEmployeeWriter, whose commands Executa runs. Both containers share the company
 * and employee edits, so a dependant is always keyed to the employee on the screen.
 */
#include "platform/screens/staff/TfrCadColaboradores.h"

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/EScriptError.h"
#include "platform/staff/company/TEmpresasMGR.h"
#include "platform/staff/employees/TColaboradorCadMGR.h"
#include "platform/staff/employees/TDependenteCadMGR.h"
#include "platform/staff/employees/EColaboradorInvalido.h"
#include "platform/staff/employees/TEmployeeWriter.h"
#include "platform/screens/staff/TConsultaDescricoes.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/veklink/THostContext.h"
#include "platform/db/DbRows.h"

namespace pm {

namespace {

TCheckBox* Marca(TForm& form, TWinControl* pai, const char* nome, const char* legenda) {
    auto* check = form.Add<TCheckBox>(nome, pai);
    check->SetCaption(legenda);
    return check;
}

// Zero counts as not filled in, so an edit left at zero yields the default and zero hours never
// reach the record.
Currency Horas(const TEdit_Numerico_Padrao_VEK& edit, Currency padrao) {
    return edit.GetValor().IsZero() ? padrao : edit.GetValor();
}

}  // namespace

TfrCadColaboradores::TfrCadColaboradores(TComponent* owner) : TfrDigitacao_Padrao_Grid_Detalhe_VEK(owner) {
    SetCaption("Cadastro de colaboradores");
    fcColaborador = Add<TFieldsContainerFolha>("fcColaborador");
    Campo(*fcColaborador, "BDCODEMP", lbCODEMP, "* Empresa:", edCODEMP, "edCODEMP").SetChave().SetObrigatorio();
    edCODEMP->SetConsulta("TfrConsultaEmpresas");
    edCODEMP->SetAceitaVazio(false);
    edCODEMP->OnExit = Method(this, &TfrCadColaboradores::edCODEMPExit);
    Campo(*fcColaborador, "BDCODCOL", lbCODCOL, "Código:", edCODCOL, "edCODCOL").SetChave().SetNovoCodigo();
    edCODCOL->SetMasterEdit(edCODEMP);
    edCODCOL->SetConsulta("TfrConsultaColCon");
    Campo(*fcColaborador, "BDNOMCOL", lbNOMCOL, "* Nome:", edNOMCOL, "edNOMCOL").SetObrigatorio();
    Campo(*fcColaborador, "BDCPFCOL", lbCPFCOL, "* CPF:", edCPFCOL, "edCPFCOL").SetObrigatorio();
    edCPFCOL->SetTipo(TTipoDocumento::Cpf);
    edCPFCOL->OnExit = Method(this, &TfrCadColaboradores::edCPFCOLExit);
    Campo(*fcColaborador, "BDDATAADMCOL", lbDATAADMCOL, "* Admissão:", dtDATAADMCOL, "dtDATAADMCOL").SetObrigatorio();
    Campo(*fcColaborador, "BDSALBASECOL", lbSALBASECOL, "Salário:", edSALBASECOL, "edSALBASECOL");
    Campo(*fcColaborador, "BDTIPOCOL", lbTIPOCOL, "Tipo de salário:", cbTIPOCOL, "cbTIPOCOL");
    cbTIPOCOL->SetStyle(TComboBoxStyle::csDropDownList);
    // The order is part of the data: Colaborador() casts the item's index straight to
    // TTipoSalario, so a text inserted or moved here changes the salary type that is saved.
    for (const char* tipo : {"Mensalista", "Diarista", "Horista", "Comissionado", "Horista especial"}) cbTIPOCOL->Items().Add(tipo);
    Campo(*fcColaborador, "BDHORASMENSAISCOL", lbHORASMENSAISCOL, "Horas mensais:", edHORASMENSAISCOL, "edHORASMENSAISCOL");
    Campo(*fcColaborador, "BDHORASSEMANAISCOL", lbHORASSEMANAISCOL, "Horas semanais:", edHORASSEMANAISCOL, "edHORASSEMANAISCOL");
    Campo(*fcColaborador, "BDHORASDIARIASCOL", lbHORASDIARIASCOL, "Horas diárias:", edHORASDIARIASCOL, "edHORASDIARIASCOL");
    Campo(*fcColaborador, "BDCATEGORIAESOCIAL", lbCATEGORIAESOCIAL, "Categoria eSocial:", edCATEGORIAESOCIAL,
          "edCATEGORIAESOCIAL");
    // The description beside the code; an unknown code is told at the save, with the table it is missing from.
    edCATEGORIAESOCIAL->SetPesquisa("KPX_ESOCIAL_TCATEGORIA", "BDCODIGO", "BDDESCRICAO");
    edCATEGORIAESOCIAL->SetValidaCodigo(false);
    Campo(*fcColaborador, "BDDATAOPCAOFGTSCOL", lbDATAOPCAOFGTSCOL, "Opção pelo FGTS:", dtDATAOPCAOFGTSCOL,
          "dtDATAOPCAOFGTSCOL");

    // A dependant's keys begin with the employee's, in the same edits.
    fcDependente = Add<TFieldsContainerFolha>("fcDependente");
    fcDependente->Add("BDCODEMP", edCODEMP, lbCODEMP).SetChave().SetVisivel(false);
    fcDependente->Add("BDCODCOL", edCODCOL, lbCODCOL).SetChave().SetVisivel(false);
    gbDependentes = Add<TGroupBox>("gbDependentes");
    gbDependentes->SetCaption("Dependentes");
    Campo(*fcDependente, "BDCODDPN", lbCODDPN, "Dependente:", edCODDPN, "edCODDPN", gbDependentes).SetChave().SetNovoCodigo();
    Campo(*fcDependente, "BDNOMEDPN", lbNOMEDPN, "* Nome do dependente:", edNOMEDPN, "edNOMEDPN", gbDependentes).SetObrigatorio();
    Campo(*fcDependente, "BDDATANASCDPN", lbDATANASCDPN, "* Nascimento:", dtDATANASCDPN, "dtDATANASCDPN", gbDependentes)
        .SetObrigatorio();
    Campo(*fcDependente, "BDPARENESCODPN", lbPARENESCODPN, "Parentesco:", edPARENESCODPN, "edPARENESCODPN", gbDependentes);
    edPARENESCODPN->SetPesquisa("KPX_TTIPO_DEP_ESOCIAL", "BDCODTIPODEP", "BDDESCTIPODEP");
    ckDEPIRDPN = Marca(*this, gbDependentes, "ckDEPIRDPN", "Dependente para o IRRF");
    ckSALFAMDPN = Marca(*this, gbDependentes, "ckSALFAMDPN", "Salário-família");
    ckINVALIDODPN = Marca(*this, gbDependentes, "ckINVALIDODPN", "Inválido");
    // The check boxes have no label beside them, so their titles are given here.
    fcDependente->Add("BDDEPIRDPN", ckDEPIRDPN).SetTitulo("IRRF");
    fcDependente->Add("BDSALFAMDPN", ckSALFAMDPN).SetTitulo("Salário-família");
    fcDependente->Add("BDINVALIDODPN", ckINVALIDODPN).SetTitulo("Inválido");
    grGridCad->SetTitulo(" Dependentes");

    fcColaborador->AfterLoadFields = Method(this, &TfrCadColaboradores::ColaboradorCarregado);
    fcColaborador->AfterInsert = Method(this, &TfrCadColaboradores::ColaboradorNovo);
    // Validation and saving are separate steps: this one can only mark the record inconsistent,
    // and the writing is left to BeforeApplyUpdates.
    fcColaborador->OnValidateOK = [this](TObject* sender, bool& inconsistente) { ValidaColaborador(sender, inconsistente); };
    fcColaborador->BeforeApplyUpdates = Method(this, &TfrCadColaboradores::GravaColaborador);
    // What the tables hold after the save (the CPF digits only, say) is what the next change starts from.
    fcColaborador->AfterConfirmation = Method(this, &TfrCadColaboradores::ColaboradorCarregado);
    fcColaborador->BeforeDelete = Method(this, &TfrCadColaboradores::ExcluiColaborador);
    fcDependente->AfterLoadFields = Method(this, &TfrCadColaboradores::DependenteCarregado);
    fcDependente->AfterInsert = Method(this, &TfrCadColaboradores::DependenteNovo);
    fcDependente->BeforeApplyUpdates = Method(this, &TfrCadColaboradores::GravaDependente);
}

void TfrCadColaboradores::SetListaObj(const TListaObj& lista) {
    TfrDigitacao_Padrao_Grid_Detalhe_VEK::SetListaObj(lista);
    // The caller's list carries the company at position 0 and the employee at position 1. An entry
    // that is not a code edit leaves the screen's own edit as it was.
    if (auto* empresa = lista.As<TEdit_Codigo_Padrao>(0)) edCODEMP->SetText(empresa->Text());
    if (auto* colaborador = lista.As<TEdit_Codigo_Padrao>(1)) edCODCOL->SetText(colaborador->Text());
}

TReferencia_VEK TfrCadColaboradores::Competencia() const {
    // A reference set in the host wins; 0 means none is set, and the competence is then the one of
    // the host's current date.
    if (Host().WP_REFERENCIA() != 0) return TReferencia_VEK(Host().WP_REFERENCIA());
    return TReferencia_VEK::OfDate(Host().DataAtual());
}

TDAOFactory* TfrCadColaboradores::SetDAOFactory() {
    // The grid has a manager of its own, apart from dependentes_, so selecting the rows of the
    // grid does not disturb the single record being edited.
    gradeDependentes_ = Possui(TDependenteCadMGR::CreateMgr(Servico<DbContext>(), this, false));
    return gradeDependentes_;
}

void TfrCadColaboradores::SetGridConsulta() {
    // Without both keys there is no employee to list, and closing the manager keeps the rows of
    // the previous one from staying in the grid.
    if (edCODEMP->ValorInteger() <= 0 || edCODCOL->ValorInteger() <= 0) {
        gradeDependentes_->Close();
        return;
    }
    gradeDependentes_->SelectDependentes(edCODEMP->ValorInteger(), edCODCOL->ValorInteger(), Competencia());
}

void TfrCadColaboradores::FormCreate() {
    TfrDigitacao_Padrao_Grid_Detalhe_VEK::FormCreate();
    DbContext& db = Servico<DbContext>();
    // The load, insert and save handlers use these two managers without a null check, so both must
    // be set before a container can raise its events.
    colaboradores_ = Possui(TColaboradorCadMGR::CreateMgr(db, this, true));
    dependentes_ = Possui(TDependenteCadMGR::CreateMgr(db, this, true));
    SetFieldsContainer(*colaboradores_, *fcColaborador);
    SetFieldsContainerDetalhe(*dependentes_, *fcDependente);
    fcColaborador->SetSearch("TfrConsultaColCon");
    fcColaborador->SetSearchMaster("TfrConsultaEmpresas");
}

void TfrCadColaboradores::FormShow() {
    // Only an empty edit takes the host's company, so one handed over through SetListaObj is kept.
    // This is done before the base class shows the form.
    if (edCODEMP->Text().empty() && Host().Empresa() > 0) edCODEMP->Vale(Host().Empresa());
    TfrDigitacao_Padrao_Grid_Detalhe_VEK::FormShow();
}

void TfrCadColaboradores::edCODEMPExit(TObject*) {
    // An exit flagged by GetExitAcima, or one with no company given, passes without a query.
    if (edCODEMP->GetExitAcima() || !edCODEMP->ValorInformado()) return;
    if (!TEmpresasMGR(Servico<DbContext>(), this, false).fExisteEmpresa(edCODEMP->ValorInteger())) {
        DlgWarOk(this, "A empresa " + edCODEMP->Valor() + " não está cadastrada.");
        edCODEMP->SetFocus();
    }
}

void TfrCadColaboradores::edCPFCOLExit(TObject*) {
    // An empty CPF may be left behind here; the field is marked as required in the constructor,
    // and ValidaColaborador checks the number again at the save.
    if (edCPFCOL->GetExitAcima() || edCPFCOL->Text().empty()) return;
    if (const std::string problema = CpfInvalido(edCPFCOL->Text()); !problema.empty()) {
        DlgWarOk(this, problema);
        edCPFCOL->SetFocus();
    }
}

// The record's manager reads the satellites in force only in its own select: the screen shows
// the employee as that select has him, so the fields and their audit start from it.
void TfrCadColaboradores::ColaboradorCarregado(TObject*) {
    colaboradores_->SelectCadastro(edCODEMP->ValorInteger(), edCODCOL->ValorInteger(), Competencia());
    // Must follow the select: the fields are put back to what the manager has just read, not to
    // the row loaded before it.
    fcColaborador->Cancela();
}

void TfrCadColaboradores::ColaboradorNovo(TObject*) {
    // Selecting by the new keys takes the manager off the employee shown before; otherwise
    // Colaborador() could copy that person's birth date and sex into the new record. No Cancela
    // follows, unlike after a load.
    colaboradores_->SelectCadastro(edCODEMP->ValorInteger(), edCODCOL->ValorInteger(), Competencia());
}

TColaboradorContrato TfrCadColaboradores::Colaborador() const {
    TColaboradorContrato c;
    c.empresa = edCODEMP->ValorInteger();
    c.codigo = edCODCOL->ValorInteger();
    // These fields have no control on the screen, so they are carried over from the selected row
    // to reach the writer unchanged. With no row they keep the defaults of TColaboradorContrato; a
    // null sex is passed as -1.
    if (colaboradores_->Active() && !colaboradores_->IsEmpty()) {
        c.contribuinte = colaboradores_->FN("BDCONTRCOL").AsInteger();
        c.nascimento = colaboradores_->FN("BDDATANASCCOL").AsDate();
        c.sexo = colaboradores_->FN("BDSEXOCOL").IsNull() ? -1 : colaboradores_->FN("BDSEXOCOL").AsInteger();
        if (!colaboradores_->FN("BDCATEGORIACOL").IsNull()) c.categoriaModulo = colaboradores_->FN("BDCATEGORIACOL").AsInteger();
    }
    c.nome = edNOMCOL->Text();
    c.cpf = edCPFCOL->Digitos();
    c.admissao = dtDATAADMCOL->GetData();
    // A change made in a later competence holds from that competence's first day.
    const TDateTime_VEK inicio = Competencia().GetPriDiaToDate();
    // With a competence starting on 1 March, an admission of 10 January gives 1 March, while an
    // admission of 15 March gives 15 March, since no change can precede the contract. An empty
    // admission stays empty.
    c.dataAlteracao = c.admissao.IsEmpty() || c.admissao >= inicio ? c.admissao : inicio;
    c.salario = edSALBASECOL->GetValor();
    // No choice in the list (index -1) is taken as 0, the first item, "Mensalista".
    c.tipoSalario = static_cast<TTipoSalario>(cbTIPOCOL->ItemIndex() < 0 ? 0 : cbTIPOCOL->ItemIndex());
    // The weekly hours come first because the other two defaults derive from them. With all three
    // at zero the result is 44 a week, 44 * 5 = 220 a month and 44 / 6 = 7.3333 a day; with 36
    // typed as weekly hours, the defaults become 180 and 6.
    c.horasSemanais = Horas(*edHORASSEMANAISCOL, Currency::FromInteger(44));
    c.horasMensais = Horas(*edHORASMENSAISCOL, c.horasSemanais * 5);
    c.horasDiarias = Horas(*edHORASDIARIASCOL, c.horasSemanais.DividedBy(6, 4, RoundingRule::HalfUp));
    // No code leaves the category as TColaboradorContrato sets it, and ValidaColaborador skips its
    // table check under the same condition.
    if (edCATEGORIAESOCIAL->ValorInteger() > 0) c.categoriaESocial = edCATEGORIAESOCIAL->ValorInteger();
    c.opcaoFgts = dtDATAOPCAOFGTSCOL->GetData();
    return c;
}

void TfrCadColaboradores::ValidaColaborador(TObject*, bool& inconsistente) {
    // The checks stop at the first problem, so one message is shown at a time. The flag is only
    // ever raised here, never lowered, which leaves a verdict reached earlier in place.
    if (const std::string problema = CpfInvalido(edCPFCOL->Text()); !problema.empty()) {
        DlgWarOk(this, problema);
        edCPFCOL->SetFocus();
        inconsistente = true;
        return;
    }
    if (edCATEGORIAESOCIAL->ValorInteger() > 0) {
        // The edit's own code check was turned off in the constructor, so this query is what stops
        // an unknown category at the save.
        if (!TConsultaDescricoes::CategoriaESocialExiste(Servico<DbContext>(), edCATEGORIAESOCIAL->ValorInteger())) {
            DlgWarOk(this, "A categoria eSocial " + edCATEGORIAESOCIAL->Valor() + " não existe na tabela 1 do eSocial.");
            edCATEGORIAESOCIAL->SetFocus();
            inconsistente = true;
            return;
        }
    }
    try {
        // Checks the same record GravaColaborador will build from the controls, so a field added
        // to Colaborador() is covered by both. Only the writer's own refusals become a warning;
        // other exceptions go on to the caller.
        TEmployeeWriter::Valida(Colaborador());
    } catch (const EColaboradorInvalido& e) {
        DlgWarOk(this, e.what());
        inconsistente = true;
    }
}

// A statement that fails is reported with its own text: a key it meets is not one typed on the screen.
void TfrCadColaboradores::Executa(const std::vector<SqlCommand>& script) {
    try {
        colaboradores_->Executa_Script(script);
    } catch (const EScriptError& erro) {
        throw Error(erro.what());
    }
}

void TfrCadColaboradores::GravaColaborador(TObject*) { Executa(TEmployeeWriter::Script(Colaborador(), Competencia())); }

void TfrCadColaboradores::ExcluiColaborador(TObject*) {
    DlgWarOk(this, "Um colaborador não é excluído: os cálculos e o eSocial guardam a sua história. "
                   "Registre a rescisão para encerrar o contrato.");
    // The warning alone would let the delete go on; Abort leaves by exception and stops it.
    Abort();
}

void TfrCadColaboradores::DependenteCarregado(TObject*) {
    // The same steps as ColaboradorCarregado, with the dependant's code as third key: select for
    // the competence first, then reset the fields from that row.
    dependentes_->SelectCadastro(edCODEMP->ValorInteger(), edCODCOL->ValorInteger(), edCODDPN->ValorInteger(), Competencia());
    fcDependente->Cancela();
}

void TfrCadColaboradores::DependenteNovo(TObject*) {
    // Moves the manager off the dependant shown before, whose entry date Dependente() would
    // otherwise pick up.
    dependentes_->SelectCadastro(edCODEMP->ValorInteger(), edCODCOL->ValorInteger(), edCODDPN->ValorInteger(), Competencia());
}

TDependenteColaborador TfrCadColaboradores::Dependente() const {
    TDependenteColaborador d;
    d.codigo = edCODDPN->ValorInteger();
    d.nome = edNOMEDPN->Text();
    d.nascimento = dtDATANASCDPN->GetData();
    d.parentesco = edPARENESCODPN->ValorInteger();
    d.irrf = ckDEPIRDPN->Checked();
    d.salarioFamilia = ckSALFAMDPN->Checked();
    d.invalido = ckINVALIDODPN->Checked();
    // The entry date is not on the screen: an existing dependant keeps the one in his row, and a
    // new one leaves it as TDependenteColaborador sets it.
    if (dependentes_->Active() && !dependentes_->IsEmpty()) d.entrada = dependentes_->FN("BDDATAENTREDPN").AsDate();
    return d;
}

// A dependant typed under an employee not saved yet lands with him.
void TfrCadColaboradores::GravaDependente(TObject*) {
    std::vector<SqlCommand> script;
    // An employee already saved and unchanged adds nothing, so the script then holds the
    // dependant's commands alone.
    if (fcColaborador->Estado() == TEstadoRegistro::Inclusao || fcColaborador->Alterado())
        script = TEmployeeWriter::Script(Colaborador(), Competencia());
    // Appended after the employee's commands, because the dependant's row refers to an employee
    // who may be created by this same script.
    for (auto& comando : TEmployeeWriter::DependenteScript(edCODEMP->ValorInteger(), edCODCOL->ValorInteger(), Dependente(),
                                                           Competencia()))
        script.push_back(std::move(comando));
    Executa(script);
}

}  // namespace pm
