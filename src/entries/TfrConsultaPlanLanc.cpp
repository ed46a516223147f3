/*
 * Lists stored payroll entries and copies a chosen one back into the worksheet that opened the
 * list. On creation it reads company, worker and competence from the opener's edits into fields,
 * and SelecionaLinhas queries with them; SetListaObj can later supply a period, which takes
 * precedence. Double click, the OK button and Enter all lead to SetPuxaDados, which writes the row
 * into the worksheet in a fixed order and closes the form. The descriptor decides the columns,
 * keys, source table and deletion mode.
 */
#include "entries/TfrConsultaPlanLanc.h"

#include "entries/TDestaqueProvDesc.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/paycontrols/verbas/TConsultaPlanLancMGR.h"
#include "platform/paycontrols/verbas/TTiposLancamentos.h"
#include "platform/paycontrols/verbas/TVerbaProvDesc.h"
#include "platform/screens/paycontrols/TEdit_Codigo_Search_Folha.h"
#include "platform/screens/paycontrols/TEdit_Ref_Horas.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TForm.h"
#include "platform/vekcontrols/TCompParamBoolean.h"

namespace pm {

namespace {

// The worksheet's fields a row goes back into.
constexpr const char* kEmpresa = "edCODEMP";
constexpr const char* kColaborador = "edCODCOL";
constexpr const char* kData = "edDATALANC";
constexpr const char* kTipoFolhaAvulsa = "edCODTCA";
constexpr const char* kVerba = "edCodVerba";
constexpr const char* kReferencia = "edREFLANC";
constexpr const char* kValor = "edVALLANC";
// The worker field's caption and freeze label follow the field.
constexpr const char* kRotulosColaborador[] = {"lbCODCOL", "lbCODCOLCON"};

// A value of the row into the worksheet's control of that name, as a person would type it: a
// code is looked up, a date and an amount take their edit's form.
void Escreve(TForm& form, const char* nome, const DbValue& valor) {
    auto* controle = dynamic_cast<TControl*>(form.FindComponent(nome));
    // A worksheet without this field is accepted and the value is dropped, so one routine can
    // serve worksheets with different fields.
    if (controle == nullptr) return;
    if (auto* data = dynamic_cast<TEdit_Date_Padrao_VEK*>(controle)) {
        // Unlike the other branches, this one has no substitute for a null, so the caller must
        // filter null dates out first.
        data->SetData(valor.AsDate());
    } else if (auto* horas = dynamic_cast<TEdit_Ref_Horas*>(controle)) {
        // In hours and minutes when the company and verba written before keep it so.
        horas->AtualizaFormato();
        horas->SetReferencia(valor.IsNull() ? Currency() : valor.AsCurrency());
    } else if (auto* numero = dynamic_cast<TEdit_Numerico_Padrao_VEK*>(controle)) {
        // A null amount is written as zero, which overwrites whatever the field held before.
        numero->SetValor(valor.IsNull() ? Currency() : valor.AsCurrency());
    } else if (auto* codigo = dynamic_cast<TEdit_Codigo_Padrao*>(controle)) {
        codigo->Vale(valor.IsNull() ? 0 : valor.AsInt64());
        // Setting the code alone does not refresh the description panel, so a search edit is told
        // to do it here.
        if (auto* busca = dynamic_cast<TEdit_Codigo_Search_VEK*>(codigo)) busca->AtualizaDescricao();
    } else {
        controle->SetText(valor.IsNull() ? std::string() : valor.AsString());
    }
}

// The description panel's text of a search edit; empty for an edit without one.
std::string Descricao(const TEdit_Codigo_Padrao* edit) {
    const auto* busca = dynamic_cast<const TEdit_Codigo_Search_VEK*>(edit);
    return busca != nullptr ? std::string(Trim(busca->Descricao())) : std::string();
}

// A missing edit reads as 0, the value the filters use for "not narrowed".
int Codigo(const TEdit_Codigo_Padrao* edit) { return edit != nullptr ? edit->ValorInteger() : 0; }

}  // namespace

// Delegates to the protected constructor, which the derived consults also use with their own
// descriptors.
TfrConsultaPlanLanc::TfrConsultaPlanLanc(TComponent* owner) : TfrConsultaPlanLanc(owner, TDescritorConsultaPlanLanc::Normal()) {}

TfrConsultaPlanLanc::TfrConsultaPlanLanc(TComponent* owner, const TDescritorConsultaPlanLanc& descritor)
    : TfrConsulta_Padrao_VEK(owner), descritor_(&descritor) {
    // The descriptor is held by pointer and read for the whole life of the form, so it must
    // outlive it.
    SetCaption(descritor.caption);
    spDestacar = TDestaqueProvDesc::AddBotao(*this);

    fcPlanLanc = Add<TFieldsContainerFolha>("fcPlanLanc");
    for (const TColunaConsultaPlanLanc& c : descritor.colunas) {
        TCampoContainer& campo = fcPlanLanc->AddColuna(c.coluna, c.titulo);
        // Only columns marked Sempre are hidden here. Those that depend on the opener are hidden
        // later, once its company and worker are known.
        campo.SetVisivel(c.oculta != TOcultaColuna::Sempre);
        campo.SetChave(std::find(descritor.chaves.begin(), descritor.chaves.end(), c.coluna) != descritor.chaves.end());
        // The competence column's name varies with the table, so it is compared with the table's
        // entry instead of a fixed name.
        if (c.coluna == descritor.tabela->competencia) campo.SetCompetencia();
    }
    fcPlanLanc->SetPrivilegioForm(descritor.planilha);
    fcPlanLanc->SetGrid(grGrid_Padrao_VEK);
    SetExclusao(descritor.exclusao);

    grGrid_Padrao_VEK->OnMostraDado = [this](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        MostraDado(coluna, valor, texto);
    };
    grGrid_Padrao_VEK->OnDrawCell = [this](TObject*, int, int row, TCellStyle& style) { DesenhaCelula(row, style); };
    grGrid_Padrao_VEK->OnDblClick = [this](TObject*) { SetPuxaDados(); };
    spOK->OnClick = [this](TObject*) { SetPuxaDados(); };
}

TDAOFactory* TfrConsultaPlanLanc::SetDAOFactory() {
    dao_ = Possui(TConsultaPlanLancMGR::CreateMgr(Servico<DbContext>(), this, false, *descritor_->tabela));
    return dao_;
}

TEdit_Codigo_Padrao* TfrConsultaPlanLanc::EditColaborador() const { return dynamic_cast<TEdit_Codigo_Padrao*>(Owner()); }

TEdit_Codigo_Padrao* TfrConsultaPlanLanc::EditEmpresa() const {
    const TEdit_Codigo_Padrao* colaborador = EditColaborador();
    if (colaborador == nullptr) return nullptr;
    // The master whose filter field is BDCODEMP wins wherever it stands in the list. If no master
    // has it, the first one is taken, and with no masters the result is nullptr.
    const std::vector<TEdit_Codigo_Padrao*> mestres = colaborador->MasterEdits();
    for (TEdit_Codigo_Padrao* mestre : mestres) {
        if (const auto* busca = dynamic_cast<const TEdit_Codigo_Search_VEK*>(mestre); busca && busca->CampoFiltro() == "BDCODEMP")
            return mestre;
    }
    return mestres.empty() ? nullptr : mestres.front();
}

TForm* TfrConsultaPlanLanc::Abridor() const {
    // An owner that is a control leads to its parent form; the second cast covers an owner that is
    // itself a form but not reached as a control.
    if (auto* controle = dynamic_cast<TControl*>(Owner())) return controle->ParentForm();
    return dynamic_cast<TForm*>(Owner());
}

TForm* TfrConsultaPlanLanc::Planilha() const {
    TForm* abridor = Abridor();
    // A form of any other class gives nullptr, which stops SetPuxaDados from writing into a screen
    // with different fields and SelecionaLinhas from using the period.
    return abridor != nullptr && SameIdentifier(abridor->ClassName(), descritor_->planilha) ? abridor : nullptr;
}

void TfrConsultaPlanLanc::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    // The filters must be read before the selection, which takes codEmp_, codCol_ and referencia_
    // as they stand; in the other order it would run with zeros.
    LeFiltrosDoAbridor();
    SelecionaLinhas();
}

// What the worksheet has typed narrows the list: its company, its worker and the competence of
// its entry date (the worker edit's date master; else the worksheet's date field).
void TfrConsultaPlanLanc::LeFiltrosDoAbridor() {
    const TEdit_Codigo_Padrao* colaborador = EditColaborador();
    if (colaborador == nullptr) return;
    codEmp_ = Codigo(EditEmpresa());
    codCol_ = Codigo(colaborador);
    // The column set comes from the descriptor, so a column may be absent; each lookup is tested
    // before hiding.
    if (TCampoContainer* c = fcPlanLanc->Campo("BDCODEMP"); c && codEmp_ != 0) c->SetVisivel(false);
    if (TCampoContainer* c = fcPlanLanc->Campo("BDNOMEMP"); c && codEmp_ != 0) c->SetVisivel(false);
    if (TCampoContainer* c = fcPlanLanc->Campo("BDCODCOL"); c && codCol_ != 0) c->SetVisivel(false);
    if (TCampoContainer* c = fcPlanLanc->Campo("BDNOMCOL"); c && codCol_ != 0) c->SetVisivel(false);
    const TEdit_Date_Padrao_VEK* data = nullptr;
    if (const auto* folha = dynamic_cast<const TEdit_Codigo_Search_Folha*>(colaborador)) data = folha->DataMaster();
    if (data == nullptr && Abridor() != nullptr) data = dynamic_cast<const TEdit_Date_Padrao_VEK*>(Abridor()->FindComponent(kData));
    // Zero means no date edit was found, and both the query and the title then go without a
    // competence.
    referencia_ = data != nullptr ? data->GetData_AnoMesBD() : 0;
}

// The list is read by position: 2 carries the calculation flag, 3 the end date and 4 the start
// date. The opener must keep that order, and a descriptor without leLista ignores the list
// entirely.
void TfrConsultaPlanLanc::SetListaObj(const TListaObj& lista) {
    TfrConsulta_Padrao_VEK::SetListaObj(lista);
    if (!descritor_->leLista) return;
    if (lista.Count() >= 3) {
        if (const auto* calculo = lista.As<TCompParamBoolean>(2)) chamadaPeloCalculo_ = calculo->GetValor();
    }
    if (descritor_->periodo) {
        edDataFim_ = TWeakRef<TEdit_Date_Padrao_VEK>(lista.As<TEdit_Date_Padrao_VEK>(3));
        edDataIni_ = TWeakRef<TEdit_Date_Padrao_VEK>(lista.As<TEdit_Date_Padrao_VEK>(4));
        // With an end date the rows are selected again, now by period. Without one, no query runs
        // here.
        if (edDataFim_.Get() != nullptr) SelecionaLinhas();
    }
}

// The worksheet opened from a calculation lists the calculation's period; otherwise the
// competence of its date, or every row while it has none.
void TfrConsultaPlanLanc::SelecionaLinhas() {
    // The edits belong to another screen and are held by weak reference, so they are fetched at
    // each selection; if the end date is gone, the competence is used instead.
    const TEdit_Date_Padrao_VEK* fim = edDataFim_.Get();
    if (fim != nullptr && Planilha() != nullptr) {
        const TEdit_Date_Padrao_VEK* inicio = edDataIni_.Get();
        // A missing start date goes in as 0, while the end date alone is enough to choose the
        // period.
        dao_->SelectConsultaPlanLanc(codEmp_, codCol_, inicio != nullptr ? inicio->GetData_AnoMesBD() : 0,
                                     fim->GetData_AnoMesBD());
    } else {
        // The last argument is the period's end; 0 here means there is none and referencia_ is the
        // sole competence.
        dao_->SelectConsultaPlanLanc(codEmp_, codCol_, referencia_, 0);
    }
}

void TfrConsultaPlanLanc::FormShow() {
    TfrConsulta_Padrao_VEK::FormShow();
    MontaTitulo();
}

void TfrConsultaPlanLanc::MontaTitulo() {
    // Without a worker edit as owner there are no filters to describe, so the caption stays as the
    // descriptor set it.
    const TEdit_Codigo_Padrao* colaborador = EditColaborador();
    if (colaborador == nullptr) return;
    std::string titulo = Caption();
    const TEdit_Codigo_Padrao* empresa = EditEmpresa();
    if (codEmp_ != 0) {
        titulo = descritor_->titulo + std::to_string(codEmp_);
        // The full stop is added only along with a name. With company 7 unnamed and no worker, the
        // text ends in "7" and the competence is joined with ". "; with a name it already ends in
        // "." and only a space is added.
        if (const std::string nome = Descricao(empresa); !nome.empty()) titulo += " - " + nome + ".";
    }
    if (codCol_ != 0) {
        titulo += " Colaborador/Contribuinte " + std::to_string(codCol_);
        if (const std::string nome = Descricao(colaborador); !nome.empty()) titulo += " - " + nome;
    }
    // The company's part ends its sentence already when no worker follows.
    if (referencia_ != 0)
        titulo += std::string(!titulo.empty() && titulo.back() == '.' ? " " : ". ") + "Competência " +
                  TReferencia_VEK(referencia_).GetParseToStr(FmtMonthYear);
    SetCaption(titulo);
}

void TfrConsultaPlanLanc::MostraDado(const std::string& coluna, const DbValue& valor, std::string& texto) const {
    if (valor.IsNull()) return;
    if (SameIdentifier(coluna, "BDCODTIPO")) {
        // The stored type code is replaced by its name for display only; MotivoNaoExclui still
        // reads the number from the grid.
        texto = TTiposLancamentos::getNomeTipoLancamento(valor.AsInt32());
    } else if (TDestaqueProvDesc::EhColuna(coluna)) {
        texto = TDestaqueProvDesc::Texto(valor);
    }
}

// Earnings in blue and the rest in red, but not on the selected row, which keeps the highlight.
void TfrConsultaPlanLanc::DesenhaCelula(int row, TCellStyle& style) const {
    if (spDestacar->Down()) TDestaqueProvDesc::Colore(*grGrid_Padrao_VEK, row, style);
}

std::string TfrConsultaPlanLanc::MotivoNaoExclui(int registro) const {
    const DbValue& tipo = grGrid_Padrao_VEK->Valor(registro, "BDCODTIPO");
    // An empty origin tells OrigemExterna that this table does not use one, which differs from an
    // origin of 0. Where it is used, a null is read as 0.
    std::optional<int> origem;
    if (descritor_->tabela->origemEZerar) {
        const DbValue& valor = grGrid_Padrao_VEK->Valor(registro, "BDORIGEMLANC");
        origem = valor.IsNull() ? 0 : valor.AsInt32();
    }
    const std::optional<std::string> externo = TTiposLancamentos::OrigemExterna(tipo.IsNull() ? 0 : tipo.AsInt32(), origem);
    // An empty string means no external origin was found, so this check raises no objection to
    // deleting the row.
    return externo ? "Este lançamento tem origem de um " + *externo + ", e não pode ser excluído." : std::string();
}

void TfrConsultaPlanLanc::FormKeyDown(uint16_t& key, TShiftState shift) {
    if (key == VK_RETURN && shift.Empty()) {
        // Clearing the key marks Enter as handled, even if SetPuxaDados then finds nothing to do.
        // Enter with a modifier goes on to the base class.
        key = 0;
        SetPuxaDados();
        return;
    }
    TfrConsulta_Padrao_VEK::FormKeyDown(key, shift);
}

bool TfrConsultaPlanLanc::SetPuxaDados() {
    TForm* planilha = Planilha();
    const int registro = grGrid_Padrao_VEK->RegistroAtual();
    // Both tests come before any write, so a refused call leaves the worksheet untouched and the
    // consult open.
    if (planilha == nullptr || registro < 0) return false;
    const TColunasPlanilhaLanc& tabela = *descritor_->tabela;
    auto valor = [&](const std::string& coluna) { return grGrid_Padrao_VEK->Valor(registro, coluna); };
    // The order of the writes matters: company and verba must be in place before the reference,
    // because its edit picks its format from them.
    Escreve(*planilha, kEmpresa, valor("BDCODEMP"));
    Escreve(*planilha, kColaborador, valor("BDCODCOL"));
    if (descritor_->liberaColaborador) {
        for (const char* nome : {kColaborador, kRotulosColaborador[0], kRotulosColaborador[1]}) {
            // The worker field and its labels are enabled or disabled together: locked when the
            // call came from a calculation, free otherwise.
            if (auto* controle = dynamic_cast<TControl*>(planilha->FindComponent(nome))) controle->SetEnabled(!chamadaPeloCalculo_);
        }
    }
    // A row without a date keeps the date already in the worksheet.
    if (const DbValue data = valor(tabela.data); !data.IsNull()) Escreve(*planilha, kData, data);
    if (tabela.tipoFolhaAvulsa) {
        // The loose type precedes the verba, since its exit handler sets which classes the verba
        // field accepts.
        Escreve(*planilha, kTipoFolhaAvulsa, valor("BDCODTCA"));
        // Its exit handler gives the verba field the classes of the type.
        if (auto* tipo = dynamic_cast<TWinControl*>(planilha->FindComponent(kTipoFolhaAvulsa)); tipo && tipo->OnExit)
            tipo->OnExit(tipo);
    }
    Escreve(*planilha, kVerba, valor("BDCODVER"));
    Escreve(*planilha, kReferencia, valor(tabela.referencia));
    Escreve(*planilha, kValor, valor(tabela.valor));
    // A modal consult ends through its result, so the caller waiting on it receives mrOk; a
    // non-modal one has no waiting caller and is simply closed.
    if (Modal())
        SetModalResult(mrOk);
    else
        Close();
    return true;
}

}  // namespace pm
