/*
 * Writes stored Sefip exports back to disk as sefip.re files in a tree of folders. SelectProcesso
 * turns the screen's fields into a filter and loads the matching headers into cabecalhos_;
 * Processo then reads the records of each header, builds its folder with Destino and Niveis and
 * writes the file. An export key replaces the other filters, which are then disabled and filled
 * from the stored header. FArquivoVazio and concluido_ carry the outcome to FimProcesso, which
 * chooses the closing message.
 */
#include "obligations/monthly/TfrProcessoSalvaArquivoExportadoSefip.h"

#include <fmt/format.h>

#include <algorithm>

#include "obligations/monthly/TConsultaArquivosSefip.h"
#include "obligations/monthly/TextosSefip.h"
#include "platform/core/TGeradorExportacao_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Diretorio_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm {

namespace fs = std::filesystem;

namespace {

// Added to the combo after the entries of kModalidadesSefip. FormShow selects it as position 5 and
// Filtro takes positions 0 to 4 as real modalities, so a change in the size of that table has to
// be followed in both.
constexpr const char* kTodasModalidades = "Todas as modalidades";

// Turns a year and month number into month and year: 202403 gives "032024".
std::string MesAnoSefip(int yyyymm) { return fmt::format("{:02}{:04}", yyyymm % 100, yyyymm / 100); }

}  // namespace

TfrProcessoSalvaArquivoExportadoSefip::TfrProcessoSalvaArquivoExportadoSefip(TComponent* owner) : TfrProcesso_Padrao_VEK(owner) {
    SetCaption("Salvar arquivos já exportados da sefip");
    lbCodEmp = Add<TLabel>("lbCodEmp");
    lbCodEmp->SetCaption("Empresa:");
    edCodEmp = Add<TEdit_Codigo_Search_VEK>("edCodEmp");
    edCodEmp->SetPesquisaEmpresas();
    edCodEmp->SetMultiSelecao(true);
    edCodEmp->SetAceitaVazio(true);
    lbCodImp = Add<TLabel>("lbCodImp");
    lbCodImp->SetCaption("Imposto:");
    edCodImp = Add<TEdit_Codigo_Search_VEK>("edCodImp");
    edCodImp->SetPesquisa("VW_TIMPOSTO_SEFIP", "BDCODIMP", "BDDESCIMP");
    edCodImp->SetConsulta("TfrConsultaImpostos");
    edCodImp->SetAceitaVazio(true);
    lbTipo = Add<TLabel>("lbTipo");
    lbTipo->SetCaption("Tipo:");
    cbTipo = Add<TComboBox>("cbTipo");
    for (const char* t : {"Original", "Complementar", "Todos"}) cbTipo->Items().Add(t);
    lbModalidade = Add<TLabel>("lbModalidade");
    lbModalidade->SetCaption("Modalidade:");
    cbModalidade = Add<TComboBox>("cbModalidade");
    for (const TTextoSefip& m : kModalidadesSefip) cbModalidade->Items().Add(m.texto);
    cbModalidade->Items().Add(kTodasModalidades);
    lbReferencia = Add<TLabel>("lbReferencia");
    lbReferencia->SetCaption("Competência inicial:");
    edReferencia = Add<TEdit_Date_Padrao_VEK>("edReferencia");
    edReferencia->SetTipo(TTipoData::tdCompetencia);
    lbRefFinal = Add<TLabel>("lbRefFinal");
    lbRefFinal->SetCaption("Competência final:");
    edRefFinal = Add<TEdit_Date_Padrao_VEK>("edRefFinal");
    edRefFinal->SetTipo(TTipoData::tdCompetencia);
    ckApenasUltimaExportacao = Add<TCheckBox>("ckApenasUltimaExportacao");
    ckApenasUltimaExportacao->SetCaption("Apenas última exportação de cada competência");
    ckApenasUltimaExportacao->SetChecked(true);
    lbChaveArquivo = Add<TLabel>("lbChaveArquivo");
    lbChaveArquivo->SetCaption("Chave:");
    edChaveArquivo = Add<TEdit_Codigo_Padrao>("edChaveArquivo");
    edChaveArquivo->SetMaxLength(6);
    edChaveArquivo->SetAceitaVazio(true);
    edChaveArquivo->SetAceitaZero(true);
    edChaveArquivo->AddMasterEdit(edCodEmp);
    // F9: the stored exports, the chosen one's key
    edChaveArquivo->SetConsulta("TfrConsultaArquivosExportadadosSefip");
    edChaveArquivo->SetColunaRetorno("BDCHAVE");
    edChaveArquivo->SetHint("Consulta arquivos gerados");
    // Runs on each change of the text, so the other filters follow the key as it is typed or
    // cleared.
    edChaveArquivo->OnChange = Method(this, &TfrProcessoSalvaArquivoExportadoSefip::edChaveArquivoChange);
    lbDiretorio = Add<TLabel>("lbDiretorio");
    lbDiretorio->SetCaption("Diretório destino:");
    edDiretorio = Add<TEdit_Diretorio_Padrao_VEK>("edDiretorio");
    edDiretorio->SetMaxLength(500);
    // The destination starts at the root of the first drive on Windows, the home folder elsewhere.
#ifdef _WIN32
    edDiretorio->SetText("C:\\");
#else
    // Without HOME in the environment the destination starts empty.
    if (const char* home = std::getenv("HOME")) edDiretorio->SetText(home);
#endif
}

void TfrProcessoSalvaArquivoExportadoSefip::FormShow() {
    TfrProcesso_Padrao_VEK::FormShow();
    cbTipo->SetItemIndex(2);
    cbModalidade->SetItemIndex(5);
}

// With a key, the other filters are disabled and show the values of the stored export. Clearing
// the key enables them again but keeps the values it brought.
void TfrProcessoSalvaArquivoExportadoSefip::edChaveArquivoChange(TObject*) {
    const bool comChave = !Trim(edChaveArquivo->Text()).empty();
    for (TControl* c : std::initializer_list<TControl*>{lbCodImp, edCodImp, lbReferencia, edReferencia, lbRefFinal, edRefFinal, lbTipo,
                                                         cbTipo, lbModalidade, cbModalidade, ckApenasUltimaExportacao})
        c->SetEnabled(!comChave);
    if (!comChave) return;
    const DbRows r = TConsultaArquivosSefip::Arquivo(Servico<DbContext>(), edChaveArquivo->ValorInteger());
    // A key with no stored export, such as one still being typed, leaves the fields with their
    // previous values, though disabled.
    if (r.rows.empty()) return;
    edCodImp->SetText(r.At(0, "BDCODIMP").IsNull() ? "" : std::to_string(r.At(0, "BDCODIMP").AsInt32()));
    edCodImp->AtualizaDescricao();
    edReferencia->SetData_AnoMesBD(r.At(0, "BDCOMPETENCIA").AsInt32());
    // An export belongs to one competence, so the start and end of the period get the same value.
    edRefFinal->SetData_AnoMesBD(r.At(0, "BDCOMPETENCIA").AsInt32());
    cbTipo->SetItemIndex(r.At(0, "BDTIPO").AsInt32());
    const std::string m(Trim(r.At(0, "BDMODALIDADE").AsString()));
    // Position 0 stands for a blank modality and is also kept for a code the table does not have;
    // positions 1 to 4 are matched by their code as text.
    int indice = 0;
    for (int i = 1; i < 5; ++i)
        if (!m.empty() && std::to_string(kModalidadesSefip[i].codigo) == m) indice = i;
    cbModalidade->SetItemIndex(indice);
}

// Backslashes become slashes first, so that mixed separators are seen as doubled. The replacement
// repeats until none is left because one pass over three slashes can still leave two.
fs::path TfrProcessoSalvaArquivoExportadoSefip::Destino() const {
    std::string texto(Trim(edDiretorio->Text()));
    // Doubled separators are made single; either platform's separator is taken.
    for (char& c : texto)
        if (c == '\\') c = '/';
    while (texto.find("//") != std::string::npos) texto = ReplaceAll(texto, "//", "/");
    return fs::path(texto);
}

// State left by a previous run is cleared here; folders remembered in pastas_ would otherwise make
// a repeated export go to a "Chave." level.
void TfrProcessoSalvaArquivoExportadoSefip::InicioProcesso() {
    TfrProcesso_Padrao_VEK::InicioProcesso();
    FArquivoVazio = true;
    concluido_ = false;
    pastas_.clear();
}

// Builds the query's filter from the screen. The companies apply in both cases; with a key,
// nothing else is added and the remaining fields stay as the filter creates them.
TConsultaArquivosSefip::Filtro TfrProcessoSalvaArquivoExportadoSefip::Filtro() const {
    TConsultaArquivosSefip::Filtro f;
    f.empresas = edCodEmp->Selecao();
    if (!Trim(edChaveArquivo->Text()).empty()) {
        f.chave = edChaveArquivo->ValorInteger();
        return f;
    }
    if (edCodImp->ValorInformado()) f.imposto = edCodImp->ValorInteger();
    f.competenciaInicial = edReferencia->GetData_AnoMesBD();
    f.competenciaFinal = edRefFinal->GetData_AnoMesBD();
    if (cbTipo->ItemIndex() == 0 || cbTipo->ItemIndex() == 1) f.tipo = cbTipo->ItemIndex();
    const int modalidade = cbModalidade->ItemIndex();
    // Position 0 filters by an empty modality, which is not the same as no filter; position 5
    // leaves the field unset.
    if (modalidade >= 0 && modalidade < 5)
        f.modalidade = modalidade == 0 ? std::string() : std::to_string(kModalidadesSefip[modalidade].codigo);
    f.apenasUltimaExportacao = ckApenasUltimaExportacao->Checked();
    return f;
}

// Loads the headers alone; the records of each export are read later, one export at a time. The
// bar's maximum is the number of headers.
void TfrProcessoSalvaArquivoExportadoSefip::SelectProcesso() {
    cabecalhos_ = TConsultaArquivosSefip::Arquivos(Servico<DbContext>(), Filtro());
    FStatus->SetTexto(0, "Gerando arquivos");
    FStatus->SetMaximo(0, static_cast<int>(cabecalhos_.rows.size()));
}

// Names the folders of one export from the outside in. A complementary one of 202403 paid in
// 202405, with payroll type 2, code 115 and no modality, gives Complementar, Competência 032024,
// CompetênciaPagamento 052024, TipoFolhaComplementar 2, Rec.115, Mod.0. An original export has no
// payment and payroll type levels.
std::vector<std::string> TfrProcessoSalvaArquivoExportadoSefip::Niveis(const DbRows& c, size_t i) {
    std::vector<std::string> n;
    const bool complementar = c.At(i, "BDTIPO").AsInt32() != 0;
    n.push_back(complementar ? "Complementar" : "Original");
    n.push_back("Competência " + MesAnoSefip(c.At(i, "BDCOMPETENCIA").AsInt32()));
    if (complementar) {
        n.push_back("CompetênciaPagamento " + MesAnoSefip(c.At(i, "BDCOMPPAG").AsInt32()));
        n.push_back("TipoFolhaComplementar " + std::to_string(c.At(i, "BDTIPOFOLCOMP").AsInt32()));
    }
    n.push_back("Rec." + std::to_string(c.At(i, "BDCODREC").AsInt32()));
    const std::string m(Trim(c.At(i, "BDMODALIDADE").AsString()));
    n.push_back("Mod." + (m.empty() ? std::string("0") : m));
    return n;
}

void TfrProcessoSalvaArquivoExportadoSefip::Processo() {
    concluido_ = false;
    const TSelecaoCodigos empresas = edCodEmp->Selecao();
    for (size_t i = 0; i < cabecalhos_.rows.size(); ++i) {
        // A cancelled run returns with concluido_ still false, so FimProcesso gives no result
        // message; files already written stay on disk.
        if (Cancelado()) return;
        FStatus->SetPosicao(0, static_cast<int>(i + 1));
        const int chave = cabecalhos_.At(i, "BDCHAVE").AsInt32();
        // The chosen companies are passed again because one export may hold several, and the text
        // is read for those selected.
        const std::vector<std::string> texto = TConsultaArquivosSefip::Registros(Servico<DbContext>(), chave, empresas);
        bool vazio = true;
        for (const std::string& linha : texto) {
            FArquivoVazio = false;
            if (!Trim(linha).empty()) vazio = false;
        }
        // An export without any text for these companies creates neither folder nor file.
        if (vazio) continue;
        fs::path pasta = Destino();
        for (const std::string& n : Niveis(cabecalhos_, i)) pasta /= n;
        // Two stored files of one folder (the folder names no company or tax code): the later one
        // gets its key as a level of its own instead of replacing the earlier.
        if (std::find(pastas_.begin(), pastas_.end(), pasta) != pastas_.end()) pasta /= "Chave." + std::to_string(chave);
        // The final path is remembered, with the key level if it got one, for comparison with the
        // exports that follow.
        pastas_.push_back(pasta);
        // Makes the missing levels and accepts those that already exist, so exports can share the
        // upper folders.
        fs::create_directories(pasta);
        // The file name is always the same; the folder is what tells one export from another.
        TGeradorExportacao_VEK::GravaLinhas(pasta / "sefip.re", texto);
    }
    concluido_ = true;
}

void TfrProcessoSalvaArquivoExportadoSefip::FimProcesso() {
    TfrProcesso_Padrao_VEK::FimProcesso();
    // A run that failed said so already: no result message after it.
    if (!concluido_) return;
    // FArquivoVazio is still true when no export returned a line. The message then depends on the
    // key: with one, the chosen companies are not in that export; without one, no export was
    // found.
    if (!FArquivoVazio) DlgInfOk(this, "Arquivos gerados com sucesso! Salvo em: " + edDiretorio->Text());
    else if (!Trim(edChaveArquivo->Text()).empty())
        DlgInfOk(this, "Empresa(s) selecionada(s) não foram encontrada(s) no arquivo selecionado!");
    else DlgInfOk(this, "Nenhum arquivo foi encontrado para ser gerado!");
}

}  // namespace pm
