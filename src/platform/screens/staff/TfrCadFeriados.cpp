/*
 * Edits the holiday records, each falling either on a single date or on the same day and month
 * every year, optionally tied to a state, city or union. The constructor builds the fields and the
 * table of described codes; FormCreate then creates the manager that the handlers and checks use.
 * Day and month are checked both on leaving the field and on saving, while the choice between the
 * two kinds of date is checked only on saving, when both fields can be judged together.
 */
#include "platform/screens/staff/TfrCadFeriados.h"

#include <string>

#include "platform/core/TDateTime_VEK.h"
#include "platform/core/Texts.h"
#include "platform/screens/staff/TConsultaDescricoes.h"
#include "platform/staff/events/TFeriadosMGR.h"
#include "platform/ui/Dialogs.h"

namespace pm {

namespace {

constexpr const char* kDiaMesInvalido =
    "Dia e mês inválidos: informe os quatro algarismos do dia e do mês, como 2512 para 25 de dezembro.";
constexpr const char* kSemData = "Informe a data do feriado ou o dia e o mês em que ele se repete todo ano.";
constexpr const char* kDuasDatas =
    "Informe a data do feriado ou o dia e o mês em que ele se repete todo ano, não os dois.";

// "DDMM" naming a day of some year (29/02 included); empty counts as valid.
bool DiaMesValido(std::string_view texto) {
    if (texto.empty()) return true;
    // Length and digits are checked before the conversions below, so stoi gets two digits each
    // time and cannot throw. A text such as 25/1 stops here.
    if (texto.size() != 4 || texto.find_first_not_of("0123456789") != std::string_view::npos) return false;
    const int dia = std::stoi(std::string(texto.substr(0, 2)));
    const int mes = std::stoi(std::string(texto.substr(2, 2)));
    // A leap year lets 2902 through, since the day exists in some years. 2512 splits into day 25
    // and month 12 and passes; 3102 fails because no February has 31 days.
    constexpr int kAnoBissexto = 2024;
    return TDateTime_VEK::TryFromYmd(kAnoBissexto, mes, dia).has_value();
}

}  // namespace

TfrCadFeriados::TfrCadFeriados(TComponent* owner) : TfrCadastro_Padrao_VEK(owner) {
    SetCaption("Cadastro de feriados");
    fcFeriado = Add<TFieldsContainerFolha>("fcFeriado");
    // SetNovoCodigo belongs to the key only; the zero refused on the next line keeps it out of the
    // codes a person may type.
    Campo(*fcFeriado, "BDCODFERI", lbCODFERI, "* Código:", edCODFERI, "edCODFERI").SetChave().SetNovoCodigo();
    edCODFERI->SetAceitaZero(false);
    Campo(*fcFeriado, "BDDESCFERI", lbDESCFERI, "* Descrição:", edDESCFERI, "edDESCFERI").SetObrigatorio();
    edDESCFERI->SetMaxLength(100);
    // Neither this field nor the next is marked as required, because exactly one of them must be
    // filled; ValidaRegistro enforces that.
    Campo(*fcFeriado, "BDDATAFERI", lbDATAFERI, "Data (um só ano):", edDATAFERI, "edDATAFERI");
    Campo(*fcFeriado, "BDMESDIAFERI", lbMESDIAFERI, "Todo ano no dia (DDMM):", edMESDIAFERI, "edMESDIAFERI");
    edMESDIAFERI->SetMaxLength(4);
    edMESDIAFERI->OnExit = Method(this, &TfrCadFeriados::edMESDIAFERIExit);

    Campo(*fcFeriado, "BDCODUF", lbCODUF, "Estado:", edCODUF, "edCODUF");
    pnUF = Add<TPanel>("pnUF");
    Campo(*fcFeriado, "BDCODCID", lbCODCID, "Cidade:", edCODCID, "edCODCID");
    pnCIDADE = Add<TPanel>("pnCIDADE");
    Campo(*fcFeriado, "BDCODSINTRAB", lbCODSINTRAB, "Sindicato:", edCODSINTRAB, "edCODSINTRAB");
    pnSINDICATO = Add<TPanel>("pnSINDICATO");
    Campo(*fcFeriado, "BDFERIBANC", lbFERIBANC, "Feriado bancário (os colaboradores trabalham):", ckFERIBANC, "ckFERIBANC");

    // The rows copy pointers to edits and panels, so they come after all six are created. Their
    // order is also the order in which ValidaRegistro reports a wrong code.
    codigos_ = {
        {edCODUF, pnUF, TConsultaDescricoes::kEstado, "Estado não cadastrado!"},
        {edCODCID, pnCIDADE, TConsultaDescricoes::kCidade, "Cidade não cadastrada!"},
        {edCODSINTRAB, pnSINDICATO, TConsultaDescricoes::kSindicato, "Sindicato não cadastrado!"},
    };
    for (const auto& codigo : codigos_) {
        // One handler serves the three edits; the sender tells it which row was left.
        codigo.edit->OnExit = Method(this, &TfrCadFeriados::edCodigoDescritoExit);
        codigo.painel->SetTabStop(false);
    }
}

// --- handlers ---

void TfrCadFeriados::edMESDIAFERIExit(TObject*) {
    if (edMESDIAFERI->GetExitAcima()) return;
    // The message has already been shown by ConfereDiaMes, so only the focus has to return.
    if (!ConfereDiaMes()) edMESDIAFERI->SetFocus();
}

void TfrCadFeriados::edCodigoDescritoExit(TObject* sender) { TCodigoDescrito::Sai(codigos_, sender, this, feriados_->Db()); }

// --- steps ---

void TfrCadFeriados::FormCreate() {
    TfrCadastro_Padrao_VEK::FormCreate();
    // Comes before the container is tied to it and before any code is described, as both need the
    // manager.
    feriados_ = Possui(TFeriadosMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*feriados_, *fcFeriado);
    fcFeriado->SetSearch("TfrConsultaFeriados");
    // The descriptions are not fields of the record, so each event that changes the codes on
    // screen has to refresh them, or a panel would keep the previous record's text.
    fcFeriado->AfterLoadFields = [this](TObject*) { AtualizaDescricoes(); };
    fcFeriado->AfterInsert = [this](TObject*) { AtualizaDescricoes(); };
    fcFeriado->AfterCancel = [this](TObject*) { AtualizaDescricoes(); };
    fcFeriado->AfterDelete = [this](TObject*) { AtualizaDescricoes(); };
    fcFeriado->OnValidateOK = Method(this, &TfrCadFeriados::ValidaRegistro);
}

// --- the record ---

bool TfrCadFeriados::ConfereDiaMes() {
    // Surrounding spaces are ignored, and an empty text passes because the field is optional. The
    // mark is set on every check, so a valid value clears an earlier refusal.
    edMESDIAFERI->SetInconsistente(!DiaMesValido(Trim(edMESDIAFERI->Text())));
    if (!edMESDIAFERI->Inconsistente()) return true;
    DlgWarOk(this, kDiaMesInvalido);
    return false;
}

void TfrCadFeriados::AtualizaDescricoes() {
    for (const auto& codigo : codigos_) codigo.Mostra(feriados_->Db());
}

// Refuses at the first problem, moving the focus to the field and setting the flag; a record that
// passes leaves the flag untouched.
void TfrCadFeriados::ValidaRegistro(TObject*, bool& inconsistente) {
    auto recusa = [&](TWinControl* campo) {
        campo->SetFocus();
        inconsistente = true;
    };
    if (!ConfereDiaMes()) return recusa(edMESDIAFERI);
    const bool data = !edDATAFERI->IsEmpty(), todoAno = !edMESDIAFERI->IsEmpty();
    // Equal flags mean both fields are filled or both are empty, and the value of data tells which
    // message fits. A date alone, or 2512 alone, makes them differ and passes.
    if (data == todoAno) {
        DlgWarOk(this, data ? kDuasDatas : kSemData);
        return recusa(edDATAFERI);
    }
    for (const auto& codigo : codigos_)
        if (!codigo.Confere(this, feriados_->Db())) return recusa(codigo.edit);
}

}  // namespace pm
