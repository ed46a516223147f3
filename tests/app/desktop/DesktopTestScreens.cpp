/*
 * Builds four small screens for the desktop tests and registers three of them by class name. The
 * constructors create the controls in code, and their order and parents matter, because
 * FormLayoutTest checks the layout planned from them. In the register screen, leaving the company
 * field looks the company up and enables saving, and saving asks first and then inserts one
 * message. The process screen runs the same items either one per timer tick or in a single loop,
 * and both ways share one progress window.
 */
#include "DesktopTestScreens.h"

#include "platform/db/DbRows.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"

namespace pm::test {

// The speed buttons come out on the toolbar, while the TButton btDetalhe gets a buttons section
// below the rows. Moving an Add call changes the plan that FormLayoutTest expects for this screen,
// such as "lbCODEMP=edCODEMP,lbNOMEMP".
TfrTesteDesktop::TfrTesteDesktop(TComponent* owner) : TfrSimples_VEK(owner) {
    SetCaption("Cadastro de mensagens de teste");
    spGravar = Add<TSpeedButton>("spGravar");
    spGravar->SetCaption("Gravar");
    // Saving starts disabled and is enabled by edCODEMPExit once a company has been found.
    spGravar->SetEnabled(false);
    spGravar->OnClick = Method(this, &TfrTesteDesktop::spGravarClick);
    spFechar = Add<TSpeedButton>("spFechar");
    spFechar->OnClick = Method(this, &TfrTesteDesktop::spFecharClick);
    lbCODEMP = Add<TLabel>("lbCODEMP");
    lbCODEMP->SetCaption("Empresa:");
    edCODEMP = Add<TEdit_Codigo_Padrao>("edCODEMP");
    edCODEMP->SetMaxLength(5);
    edCODEMP->OnExit = Method(this, &TfrTesteDesktop::edCODEMPExit);
    // Has no caption yet; edCODEMPExit fills in the company's name. Created right after edCODEMP,
    // it shares that field's row instead of starting its own.
    lbNOMEMP = Add<TLabel>("lbNOMEMP");
    lbDESCMEN = Add<TLabel>("lbDESCMEN");
    lbDESCMEN->SetCaption("Descrição:");
    edDESCMEN = Add<TEdit>("edDESCMEN");
    edDESCMEN->SetMaxLength(200);
    lbDATA = Add<TLabel>("lbDATA");
    lbDATA->SetCaption("Data de pagamento:");
    edDATA = Add<TEdit_Date_Padrao_VEK>("edDATA");
    lbCOMPETENCIA = Add<TLabel>("lbCOMPETENCIA");
    lbCOMPETENCIA->SetCaption("Competência:");
    edCOMPETENCIA = Add<TEdit_Competencia_VEK>("edCOMPETENCIA");
    lbVALOR = Add<TLabel>("lbVALOR");
    lbVALOR->SetCaption("Valor:");
    edVALOR = Add<TEdit_Numerico_Padrao_VEK>("edVALOR");
    lbTEXTO = Add<TLabel>("lbTEXTO");
    lbTEXTO->SetCaption("Texto:");
    mmTEXTO = Add<TMemo>("mmTEXTO");
    ckURGENTE = Add<TCheckBox>("ckURGENTE");
    ckURGENTE->SetCaption("Mensagem ^Urgente");
    lbSituacao = Add<TLabel>("lbSituacao");
    btDetalhe = Add<TButton>("btDetalhe");
    btDetalhe->SetCaption("Detalhe...");
    btDetalhe->OnClick = Method(this, &TfrTesteDesktop::btDetalheClick);
    sbStatus = Add<TStatusBar>("sbStatus");
    // The messages are set with SetSimpleText, which a status bar shows in simple panel mode.
    sbStatus->SetSimplePanel(true);
}

void TfrTesteDesktop::FormShow() {
    TfrSimples_VEK::FormShow();
    sbStatus->SetSimpleText("Informe a empresa.");
    // Starting in the company field means that moving on from it runs edCODEMPExit.
    edCODEMP->SetFocus();
}

// The base class sees the key first, so it may already have changed it. Setting the key to 0 marks
// it as handled.
void TfrTesteDesktop::FormKeyDown(uint16_t& key, TShiftState shift) {
    TfrSimples_VEK::FormKeyDown(key, shift);
    if (key == VK_F5) {
        // Contains accepts further modifiers, so Ctrl+Shift+F5 also counts as Ctrl+F5. The Ctrl+L
        // test below compares the whole set, so Ctrl+Shift+L does not clear the description.
        lbSituacao->SetCaption(shift.Contains(ssCtrl) ? "Recalculado tudo (Ctrl+F5)." : "Recalculado (F5).");
        key = 0;
    } else if (key == 'L' && shift == TShiftState(ssCtrl)) {
        edDESCMEN->Clear();
        key = 0;
    }
}

// Runs each time the company field is left, but looks nothing up when GetExitAcima is true or no
// value was typed, so the person can go back or leave the field blank without a warning.
void TfrTesteDesktop::edCODEMPExit(TObject*) {
    if (edCODEMP->GetExitAcima() || !edCODEMP->ValorInformado()) return;
    Transaction read(Servico<DbContext>().Connection(), DbContext::ReadOptions());
    // A company can have several rows that differ in BDREFEMP; the descending order with "first 1"
    // takes the name from the row with the highest one.
    const DbRows rows = read.Query("select first 1 BDNOMEMP from TEMPRESAS_REF where BDCODEMP = ? order by BDREFEMP desc",
                                   {DbValue(edCODEMP->ValorInteger())});
    if (rows.rows.empty()) {
        DlgWarOk(this, "Empresa " + edCODEMP->Text() + " não cadastrada.");
        // An unknown code puts the person back in the field and returns before the name and status
        // are changed.
        edCODEMP->SetFocus();
        return;
    }
    lbNOMEMP->SetCaption(rows.rows.front()[0].AsString());
    spGravar->SetEnabled(true);
    sbStatus->SetSimpleText("Empresa " + edCODEMP->Text());
}

// The question comes before the transaction is opened, so any answer other than yes leaves the
// database untouched. Of the fields on the screen, only the description is written.
void TfrTesteDesktop::spGravarClick(TObject*) {
    if (DlgConfSimNao(this, "Confirma a gravação da mensagem?") != mrYes) return;
    DbContext& db = Servico<DbContext>();
    Transaction write(db.Connection(), db.WriteOptions());
    // "returning" hands back the BDCODMEN of the new row, so no second query is needed to name the
    // message.
    const DbRows rows = write.Query("insert into KPX_BASE_TMENSAGENS (BDDESCMEN) values (?) returning BDCODMEN",
                                    {DbValue(edDESCMEN->Text())});
    write.Commit();
    // Announced after the commit, so the label does not report a message whose commit threw.
    lbSituacao->SetCaption("Mensagem " + rows.rows.front()[0].AsString() + " gravada.");
}

void TfrTesteDesktop::spFecharClick(TObject*) { Close(); }

void TfrTesteDesktop::btDetalheClick(TObject*) {
    // The detail form is owned by this screen and must still exist after ShowModal returns,
    // because its edObservacao is read then.
    auto* detalhe = Create<TfrTesteDetalhe>(this);
    if (detalhe->ShowModal() == mrOk) lbSituacao->SetCaption("Observação: " + detalhe->edObservacao->Text());
}

TfrTesteDetalhe::TfrTesteDetalhe(TComponent* owner) : TfrSimples_VEK(owner) {
    SetCaption("Detalhe da mensagem");
    lbObservacao = Add<TLabel>("lbObservacao");
    lbObservacao->SetCaption("Observação:");
    edObservacao = Add<TEdit>("edObservacao");
    btOK = Add<TButton>("btOK");
    btOK->SetCaption("OK");
    // The modal result is what ShowModal returns to btDetalheClick: mrOk copies the note to the
    // label, mrCancel leaves the label as it was.
    btOK->SetModalResult(mrOk);
    btOK->SetDefault(true);
    btCancelar = Add<TButton>("btCancelar");
    btCancelar->SetCaption("Cancelar");
    btCancelar->SetModalResult(mrCancel);
    btCancelar->SetCancel(true);
}

// The second argument of Add is the parent. Controls given a page or group box are laid out inside
// it; the others are laid out on the form, where the plan is type row, pages, options group,
// company row.
TfrTesteItens::TfrTesteItens(TComponent* owner) : TfrSimples_VEK(owner) {
    SetCaption("Verbas e estrutura");
    lbTipo = Add<TLabel>("lbTipo");
    lbTipo->SetCaption("Tipo de cálculo:");
    cbTipo = Add<TComboBox>("cbTipo");
    cbTipo->SetStyle(TComboBoxStyle::csDropDownList);
    for (const char* tipo : {"Folha normal", "Adiantamento", "13º salário"}) cbTipo->Items().Add(tipo);
    cbTipo->SetItemIndex(0);
    pcPaginas = Add<TPageControl>("pcPaginas");
    tsVerbas = Add<TTabSheet>("tsVerbas", pcPaginas);
    tsVerbas->SetCaption("Verbas");
    sgVerbas = Add<TStringGrid>("sgVerbas", tsVerbas);
    sgVerbas->SetColCount(4);
    sgVerbas->SetRowCount(4);
    sgVerbas->Options().editing = true;
    sgVerbas->SetRows(0, {"", "Código", "Descrição", "Valor"});
    sgVerbas->SetRows(1, {"1", "001", "Salário", "3.500,00"});
    sgVerbas->SetRows(2, {"2", "050", "INSS", "385,00"});
    sgVerbas->SetRows(3, {"3", "060", "IRRF", "120,37"});
    sgVerbas->SetColWidths(2, 180);
    // Column 3 is the amount. The row is ignored, so the "Valor" heading is aligned right as well.
    sgVerbas->OnDrawCell = [](TObject*, int col, int, TCellStyle& style) {
        if (col == 3) style.alignment = TAlignment::taRightJustify;
    };
    tsEstrutura = Add<TTabSheet>("tsEstrutura", pcPaginas);
    tsEstrutura->SetCaption("Estrutura");
    lbArvore = Add<TLabel>("lbArvore", tsEstrutura);
    lbArvore->SetCaption("Cálculos guardados:");
    tvMeses = Add<TTreeView>("tvMeses", tsEstrutura);
    TTreeNode* empresa = tvMeses->Items().Add(nullptr, "Empresa 1");
    tvMeses->Items().AddChild(empresa, "01/2026");
    tvMeses->Items().AddChild(empresa, "02/2026");
    lvEventos = Add<TListView>("lvEventos", tsEstrutura);
    lvEventos->AddColumn("Evento", 120);
    lvEventos->AddColumn("Situação", 120);
    for (const char* evento : {"S-1200", "S-1210"}) {
        TListItem* item = lvEventos->Add();
        item->SetCaption(evento);
        item->SubItems().Add("Enviado");
    }
    // Items count from 0, so this is the "S-1210" line; the loop above must have added it first.
    lvEventos->Items(1)->SetLook({0xFF0000, 0xD8EAF9, true, false});
    ckTrava = Add<TCheckBox>("ckTrava", tsEstrutura);
    ckTrava->SetCaption("Travar nesta página");
    // Runs before the page changes; a false allow keeps the current page. With ckTrava unchecked,
    // pages change freely.
    pcPaginas->OnChanging = [this](TObject*, bool& allow) { allow = !ckTrava->Checked(); };
    gbOpcoes = Add<TGroupBox>("gbOpcoes");
    gbOpcoes->SetCaption("Opções");
    rgOrdem = Add<TRadioGroup>("rgOrdem", gbOpcoes);
    rgOrdem->SetCaption("Ordem");
    rgOrdem->Items().Add("Código");
    rgOrdem->Items().Add("Nome");
    rgOrdem->SetColumns(2);
    rgOrdem->SetItemIndex(0);
    clbCalculos = Add<TCheckListBox>("clbCalculos", gbOpcoes);
    for (const char* calculo : {"Folha normal", "Férias", "Folha avulsa"}) clbCalculos->Items().Add(calculo);
    clbCalculos->SetColumns(2);
    lbEmpresa = Add<TLabel>("lbEmpresa");
    lbEmpresa->SetCaption("Empresa:");
    edCODEMP = Add<TEdit_Codigo_Search_VEK>("edCODEMP");
    edCODEMP->SetPesquisa("TEMPRESAS", "BDCODEMP", "BDCNPJEMP");
}

TfrTesteProcesso::TfrTesteProcesso(TComponent* owner) : TfrSimples_VEK(owner) {
    SetCaption("Processo de teste");
    lbSituacao = Add<TLabel>("lbSituacao");
    lbSituacao->SetCaption("Pronto.");
    btProcessar = Add<TButton>("btProcessar");
    btProcessar->SetCaption("Processar");
    btProcessar->OnClick = Method(this, &TfrTesteProcesso::btProcessarClick);
    btProcessarDeUmaVez = Add<TButton>("btProcessarDeUmaVez");
    btProcessarDeUmaVez->SetCaption("Processar de uma vez");
    btProcessarDeUmaVez->OnClick = Method(this, &TfrTesteProcesso::btProcessarDeUmaVezClick);
    // The timer stays off until btProcessarClick starts it, and tmPassoTimer turns it off when the
    // run ends.
    tmPasso = Create<TTimer>(this);
    tmPasso->SetInterval(100);
    tmPasso->SetEnabled(false);
    tmPasso->OnTimer = Method(this, &TfrTesteProcesso::tmPassoTimer);
}

// Only prepares the run and returns; the items are done in tmPassoTimer. The progress window is
// created on first use and kept for later runs, so text, maximum and position are set again each
// time.
void TfrTesteProcesso::btProcessarClick(TObject*) {
    if (status == nullptr) status = Create<TfrStatusProcesso>(this, 1);
    status->SetTexto(0, "Processando os empregados...");
    status->SetMaximo(0, kItens);
    status->SetPosicao(0, 0);
    status->SetPodeCancelar(true);
    status->Inicia();
    tmPasso->SetEnabled(true);
}

void TfrTesteProcesso::btProcessarDeUmaVezClick(TObject*) {
    // Counts the starts of this handler, cancelled runs included; the timer run does not touch it.
    ++execucoes;
    if (status == nullptr) status = Create<TfrStatusProcesso>(this, 1);
    status->SetTexto(0, "Processando os empregados...");
    status->SetMaximo(0, kItens);
    status->SetPosicao(0, 0);
    status->SetPodeCancelar(true);
    status->Inicia();
    // Cancellation is checked before each item. The handler keeps control until the loop ends, so
    // the window can only follow through the calls made here.
    while (!status->Cancelado() && status->Posicao(0) < kItens) {
        status->Incrementa(0);
        status->Update();
    }
    // The outcome is read from the progress window before Finaliza ends the run.
    lbSituacao->SetCaption(status->Cancelado() ? "Processo cancelado no item " + std::to_string(status->Posicao(0)) + "."
                                               : std::string("Processo concluído."));
    status->Finaliza();
}

void TfrTesteProcesso::tmPassoTimer(TObject*) {
    // A cancel takes effect at the next tick, before another item is counted, so the label shows
    // the position already reached. With 2 items done it reads "item 2".
    if (status->Cancelado()) {
        tmPasso->SetEnabled(false);
        lbSituacao->SetCaption("Processo cancelado no item " + std::to_string(status->Posicao(0)) + ".");
        status->Finaliza();
        return;
    }
    status->Incrementa(0);
    status->Update();
    // The maximum is kItens, so the run ends in the same tick that brings the position to 5. The
    // timer is stopped before Finaliza, so no further tick follows.
    if (status->Posicao(0) == status->Maximo(0)) {
        tmPasso->SetEnabled(false);
        status->Finaliza();
        lbSituacao->SetCaption("Processo concluído.");
    }
}

// TfrTesteDetalhe is not registered, since btDetalheClick creates it directly.
void RegisterTestScreens(TClassRegistry& classes) {
    classes.RegisterUnit(ClassUnit<TfrTesteDesktop>("uTesteDesktop", TClassKind::Screen, "Cadastro de mensagens de teste"));
    classes.RegisterUnit(ClassUnit<TfrTesteItens>("uTesteItens", TClassKind::Consult, "Verbas e estrutura"));
    classes.RegisterUnit(ClassUnit<TfrTesteProcesso>("uTesteProcesso", TClassKind::Process, "Processo de teste"));
}

}  // namespace pm::test
