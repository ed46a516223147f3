#include "obligations/monthly/TImportacaoFGTSDigitalCSVDBMgr.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <unordered_map>

#include "obligations/monthly/RegistroTrabalhadorFGTSDigital.h"
#include "obligations/monthly/TKPXF_EMP_FGTSDIG_TRABMGR.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/vekbase/ByteSizeText.h"
#include "platform/vekbase/ETextFileLimit.h"
#include "platform/vekbase/ETextoInvalido.h"
#include "platform/vekbase/EZipError.h"
#include "platform/vekbase/FileMask.h"
#include "platform/vekbase/TLeitorDelimitado.h"
#include "obligations/monthly/TRelatorio.h"
#include "platform/ui/Dialogs.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRescisorio = "Rescisorio";
constexpr const char* kMultaRescisoria = "Multa Rescisoria";
constexpr const char* kVerbaIndenizatoria = "Verba Indenizatoria";

constexpr const char* kPrefixoPastaDeTrabalho = "pm-fgtsdigital-";
constexpr const char* kMarcaEmUso = ".em-uso";
// A folder found without its mark this long after it was made was left before the mark was made.
constexpr auto kSemMarcaAbandonada = std::chrono::minutes(10);

// The run's own folder for what the archives hold, removed at the end whatever happens. While the
// run lives it holds a lock on the folder's mark; a run killed before removing it releases the
// lock with the process, and the next run removes the folder.
class PastaDeTrabalho {
public:
    PastaDeTrabalho() {
        RemoveAbandonadas();
        std::string modelo = (fs::temp_directory_path() / (std::string(kPrefixoPastaDeTrabalho) + "XXXXXX")).string();
        if (mkdtemp(modelo.data()) == nullptr) throw Error("Não foi possível criar a pasta de trabalho da importação.");
        caminho_ = modelo;
        marca_ = ::open((caminho_ / kMarcaEmUso).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (marca_ < 0 || ::flock(marca_, LOCK_EX | LOCK_NB) != 0) {
            Remove();
            throw Error("Não foi possível criar a pasta de trabalho da importação.");
        }
    }
    ~PastaDeTrabalho() { Remove(); }
    PastaDeTrabalho(const PastaDeTrabalho&) = delete;
    PastaDeTrabalho& operator=(const PastaDeTrabalho&) = delete;
    const fs::path& Caminho() const { return caminho_; }

private:
    void Remove() {
        std::error_code ignorado;
        fs::remove_all(caminho_, ignorado);
        if (marca_ >= 0) ::close(marca_);
        marca_ = -1;
    }

    // The working folders of runs that ended without removing them (killed): the lock on their
    // mark is free. A folder of a live run keeps its lock and is left alone.
    static void RemoveAbandonadas() {
        std::error_code erro;
        const fs::path temporaria = fs::temp_directory_path(erro);
        if (erro) return;
        std::vector<fs::path> abandonadas;
        for (fs::directory_iterator it(temporaria, erro), fim; !erro && it != fim; it.increment(erro)) {
            const fs::path pasta = it->path();
            std::error_code e;
            if (!pasta.filename().string().starts_with(kPrefixoPastaDeTrabalho) ||
                !fs::is_directory(fs::symlink_status(pasta, e)))
                continue;
            const int marca = ::open((pasta / kMarcaEmUso).c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
            if (marca < 0) {
                // a run that is only now making its mark is young: only an old folder without one is left
                const auto feita = fs::last_write_time(pasta, e);
                if (!e && fs::file_time_type::clock::now() - feita > kSemMarcaAbandonada) abandonadas.push_back(pasta);
                continue;
            }
            // no live run takes a folder back once its own ended
            if (::flock(marca, LOCK_EX | LOCK_NB) == 0) abandonadas.push_back(pasta);
            ::close(marca);
        }
        for (const fs::path& pasta : abandonadas) {
            std::error_code ignorado;
            fs::remove_all(pasta, ignorado);
        }
    }

    fs::path caminho_;
    int marca_ = -1;
};

// A record of a blank line (or of blanks only).
bool RegistroEmBrancoFGTSDigital(const std::vector<std::string>& campos) {
    return campos.size() == 1 && Trim(campos[0]).empty();
}

bool ApenasDigitos(std::string_view texto) {
    return !texto.empty() && std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

TImportacaoFGTSDigitalCSVDBMgr::TImportacaoFGTSDigitalCSVDBMgr(DbContext& db, TComponent* owner) : db_(db), owner_(owner) {}

TImportacaoFGTSDigitalCSVDBMgr::~TImportacaoFGTSDigitalCSVDBMgr() = default;

bool TImportacaoFGTSDigitalCSVDBMgr::Inicializa() {
    FDAOFGTSDigTrab.reset();
    return true;
}

void TImportacaoFGTSDigitalCSVDBMgr::CriaDAONodos() {
    FDAOFGTSDigTrab = TKPXF_EMP_FGTSDIG_TRABMGR::CreateMgr(db_, owner_, true);
}

void TImportacaoFGTSDigitalCSVDBMgr::Add_Erro(int linha, const std::string& texto) {
    if (inconsistencias_ != nullptr) inconsistencias_->Add_Erro(fmt::format("Linha {}: {}", linha, texto));
}

void TImportacaoFGTSDigitalCSVDBMgr::Add_Atencao(int linha, const std::string& texto) {
    if (inconsistencias_ != nullptr) inconsistencias_->Add_Atencao(fmt::format("Linha {}: {}", linha, texto));
}

std::vector<fs::path> TImportacaoFGTSDigitalCSVDBMgr::ArquivosDaPasta(const fs::path& trabalho, bool& recusada) {
    recusada = false;
    std::vector<fs::path> pacotes;
    std::map<std::string, fs::path> relatorios;  // by name: an archive's copy replaces one placed beside it
    for (const auto& item : fs::directory_iterator(pasta_)) {
        if (!item.is_regular_file()) continue;
        const std::string nome = item.path().filename().string();
        if (MatchesFileMask(nome, "*.zip")) pacotes.push_back(item.path());
        else if (MatchesFileMask(nome, kMascara)) relatorios[nome] = item.path();
    }
    std::sort(pacotes.begin(), pacotes.end());
    // What the archives before wrote into the working folder: all of them together stay within
    // the limit, so each one extracts into what the earlier left.
    uint64_t descompactado = 0;
    for (const fs::path& pacote : pacotes) {
        try {
            const ZipLimits restante{limites_.memberBytes, limites_.archiveBytes - descompactado};
            const ZipExtraction extraidos = ZipArchive(pacote).Extract(kMascara, trabalho, restante);
            for (const ZipRefusal& recusa : extraidos.refused) {
                if (recusa.overMemberLimit) {
                    // a report expanding past what any report holds: the archive is not to be trusted
                    Add_Erro(FRegistro, fmt::format("O arquivo \"{}\" do pacote {} excede o limite de {} descompactados: a "
                                                    "importação não foi feita.",
                                                    recusa.member, pacote.filename().string(),
                                                    ByteSizeText(limites_.memberBytes)));
                    recusada = true;
                } else {
                    Add_Erro(FRegistro, fmt::format("O arquivo \"{}\" do pacote {} não foi importado: {}.", recusa.member,
                                                    pacote.filename().string(), recusa.reason));
                }
            }
            if (recusada) return {};
            if (extraidos.overArchiveLimit) {
                Add_Erro(FRegistro, fmt::format("O arquivo {}{} excede o limite de {} descompactados: a importação não foi feita.",
                                                pacote.filename().string(),
                                                descompactado == 0 ? "" : ", somado aos pacotes anteriores da pasta,",
                                                ByteSizeText(limites_.archiveBytes)));
                recusada = true;
                return {};
            }
            for (const fs::path& arquivo : extraidos.files) {
                descompactado += fs::file_size(arquivo);
                relatorios[arquivo.filename().string()] = arquivo;
            }
        } catch (const EZipError& e) {
            Add_Erro(FRegistro, e.what());
        }
    }
    std::vector<fs::path> arquivos;
    for (auto& [nome, caminho] : relatorios) arquivos.push_back(caminho);
    return arquivos;
}

void TImportacaoFGTSDigitalCSVDBMgr::Execute() {
    FMsg.clear();
    FExecutado = false;
    FEmpSelRel = false;
    FImprimir = true;
    tipoAnterior_.clear();
    chavesLimpas_.clear();
    linhas_.clear();
    empresas_.clear();
    colaboradores_.clear();
    cancelado_ = false;
    recusada_ = false;
    if (inconsistencias_ != nullptr) inconsistencias_->Clear();
    CriaDAONodos();
    if (pasta_.empty()) return;

    PastaDeTrabalho trabalho;
    FRegistro = 1;
    const std::vector<fs::path> arquivos = ArquivosDaPasta(trabalho.Caminho(), recusada_);
    FTemArquivos = !arquivos.empty();
    if (recusada_) {
        // nothing was imported: the reason is in the list
        FImprimir = false;
        return;
    }
    // A window of the import's own lives for the run only, also when the run fails; the screen's
    // is the screen's to open and close.
    TOwnedPtr<TfrStatusProcesso> semDono;
    TfrStatusProcesso* status = status_;
    TComponent* dono = nullptr;
    if (status == nullptr && owner_ != nullptr) {
        status = Create<TfrStatusProcesso>(owner_, 2);
        dono = owner_;
    } else if (status == nullptr) {
        semDono = CreateUnowned<TfrStatusProcesso>(nullptr, 2);
        status = semDono.get();
    }
    struct Fim {
        TComponent* dono;
        TfrStatusProcesso* janela;
        bool propria;
        ~Fim() {
            if (!propria) return;
            janela->Finaliza();
            if (dono != nullptr) dono->DestroyComponent(janela);
        }
    } fim{dono, status, status != status_};
    if (fim.propria) {
        status->SetPodeCancelar(true);
        status->Inicia();
    }
    status->SetMaximo(0, static_cast<int>(arquivos.size()));
    for (const fs::path& arquivo : arquivos) {
        ImportaArquivo(arquivo, *status);
        if (cancelado_) break;
        status->Incrementa(0);
    }

    FExecutado = !cancelado_;
    if (!FTemArquivos) {
        Add_Erro(FRegistro, "Nenhum arquivo válido selecionado para importação! Verifique o diretório, e tente novamente!");
        FImprimir = ChecarEmpresaComImportada(std::string(Trim(FCodEmp)), FComp);
    } else if (!Trim(FCodEmp).empty() && !FEmpSelRel) {
        if (FComp == 0) FComp = TReferencia_VEK::OfDate(TDateTime_VEK::SystemDate()).GetAnoMesDB();
        const TEmpresaEncontrada empresa = BuscaDadosEmpresa(std::string(Trim(FCodEmp)), FComp);
        Add_Erro(FRegistro, "Empresa: " + std::string(Trim(FCodEmp)) + "-" + empresa.nome + " não relacionado nos arquivos.");
        FImprimir = ChecarEmpresaComImportada(std::string(Trim(FCodEmp)), FComp);
    }
}

void TImportacaoFGTSDigitalCSVDBMgr::ImportaArquivo(const fs::path& arquivo, TfrStatusProcesso& status) {
    const std::string nome = arquivo.filename().string();
    // The file is read through once before anything of it is stored: one over the limits, cut
    // short or not text is refused whole, as it was before it was read in one piece; the reading
    // also counts its lines for the progress.
    uint64_t totalLinhas = 0;
    try {
        TLeitorDelimitado verificacao(arquivo, kFormatoArquivo, kLimitesTexto);
        while (verificacao.Proximo()) totalLinhas = verificacao.Linha();
    } catch (const ETextFileLimit& e) {
        Add_Erro(FRegistro, fmt::format("O arquivo {} excede o limite de {}: o arquivo não foi importado.", nome, e.Limit()));
        return;
    } catch (const ETextoInvalido& e) {
        Add_Erro(FRegistro, fmt::format("O arquivo {} {}: o arquivo não foi importado.", nome, e.Motivo()));
        return;
    } catch (const Error&) {
        Add_Erro(FRegistro, "Não foi possível abrir o arquivo " + nome + ". Verifique se está aberto em outro programa.");
        return;
    }
    status.SetTexto(0, "Importando o arquivo: " + nome);
    status.SetTexto(1, "Importação os dados aguarde...");
    status.SetMaximo(1, static_cast<int>(totalLinhas));
    FComp = 0;
    TLeitorDelimitado leitor(arquivo, kFormatoArquivo, kLimitesTexto);
    // the headings are the first line that is not blank
    bool temCabecalho = false;
    while (!temCabecalho && leitor.Proximo()) temCabecalho = !RegistroEmBrancoFGTSDigital(leitor.Campos());
    if (!temCabecalho) return;
    std::vector<std::string> cabecalho;
    for (const std::string& c : leitor.Campos()) cabecalho.emplace_back(Trim(c));
    auto nomeCampo = [&](int campo) {
        return campo >= 1 && static_cast<size_t>(campo) <= cabecalho.size() ? cabecalho[static_cast<size_t>(campo - 1)]
                                                                            : std::to_string(campo);
    };

    Transaction t(db_.Connection(), db_.WriteOptions());
    while (leitor.Proximo()) {
        FRegistro = static_cast<int>(leitor.Linha());
        status.SetPosicao(1, FRegistro);
        if (RegistroEmBrancoFGTSDigital(leitor.Campos())) continue;
        RegistroTrabalhadorFGTSDigital r;
        try {
            r = LerRegistroTrabalhadorFGTSDigital(leitor.Campos());
        } catch (const ECampoTrabalhadorFGTSDigital& e) {
            Add_Erro(FRegistro, "Registro não importado, por favor verifique o arquivo " + nome + ". Campo: " +
                                    nomeCampo(e.Campo()) + " (" + e.what() + ")");
            continue;
        }
        if (r.anual != FAnual) {
            Add_Atencao(FRegistro, "Não foi possível abrir o arquivo " + nome +
                                       ". Verifique o tipo de apuração e a competência do arquivo.");
            break;
        }
        // A record that fails to store is undone alone (each statement is whole or nothing in the
        // engine, and the record's sums are kept only once written); the file's others go on.
        try {
            ImportaRegistro(t, r, nome);
        } catch (const Error& e) {
            Add_Erro(FRegistro, "Registro não importado, por favor verifique o arquivo " + nome + ". Campo: " +
                                    nomeCampo(18) + " (" + e.what() + ")");
            continue;
        }
        status.Update();
        if (status.Cancelado()) {
            cancelado_ = true;
            break;
        }
    }
    t.Commit();
}

namespace {

constexpr const char* kInsereLinha =
    "insert into KPXF_EMP_FGTSDIG_TRAB (BDCODEMP, BDCNPJEMP, BDCPFCOL, BDCODCOL, BDCOMPAPU, BDTIPODEP, BDNOMEMP, "
    "BDNOMECOL, BDMATCOL, BDCATEGORIA, BDDATAADM, BDTOMADOR, BDVCTODEB, BDORIGEM, BDATUALMONET, BDJUROS, BDMULTA, "
    "BDTOTAL, BDBASEREMUNTOTAL, BDBASEREMUNTOTAL_RES, BDBASEREMUNTOTAL_13, BDBASEFGTS_IND, BDVALORFGTS, BDVALORFGTS_RES, "
    "BDVALORFGTS_13, BDVALORFGTS_IND, BDMULTA40, BDBMULTA40) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr const char* kAtualizaLinha =
    "update KPXF_EMP_FGTSDIG_TRAB set BDNOMEMP = ?, BDNOMECOL = ?, BDMATCOL = ?, BDCATEGORIA = ?, BDDATAADM = ?, "
    "BDTOMADOR = ?, BDVCTODEB = ?, BDORIGEM = ?, BDATUALMONET = ?, BDJUROS = ?, BDMULTA = ?, BDTOTAL = ?, "
    "BDBASEREMUNTOTAL = ?, BDBASEREMUNTOTAL_RES = ?, BDBASEREMUNTOTAL_13 = ?, BDBASEFGTS_IND = ?, BDVALORFGTS = ?, "
    "BDVALORFGTS_RES = ?, BDVALORFGTS_13 = ?, BDVALORFGTS_IND = ?, BDMULTA40 = ?, BDBMULTA40 = ? where BDCODEMP = ? and "
    "BDCNPJEMP = ? and BDCPFCOL = ? and BDCODCOL = ? and BDCOMPAPU = ? and BDTIPODEP = ?";

}  // namespace

bool TImportacaoFGTSDigitalCSVDBMgr::ImportaRegistro(Transaction& t, const RegistroTrabalhadorFGTSDigital& r,
                                                     const std::string& arquivo) {
    // The six working amounts by deposit type.
    Currency fgts, baseMulta, valorMulta, baseInd, valorInd, base = r.base;
    std::string tipo = r.tipoDeposito;
    const bool rescisao = !r.anual && (tipo == kRescisorio || tipo == kMultaRescisoria || tipo == kVerbaIndenizatoria);
    if (r.anual) {
        tipo = TKPXF_EMP_FGTSDIG_TRABMGR::kTipo13;
        fgts = r.valor;
    } else if (tipo == kMultaRescisoria) {
        valorMulta = r.valor;
        baseMulta = r.base;
        base = Currency();
    } else if (tipo == kVerbaIndenizatoria) {
        valorInd = r.valor;
        baseInd = r.base;
        base = Currency();
    } else {
        fgts = r.valor;
    }
    if (rescisao) tipo = TKPXF_EMP_FGTSDIG_TRABMGR::kTipoRescisao;
    const bool primeiroDoGrupo = rescisao && tipoAnterior_ != TKPXF_EMP_FGTSDIG_TRABMGR::kTipoRescisao;
    tipoAnterior_ = tipo;

    const std::string chaveLimpeza = r.documentoEmpregador + "_" + std::to_string(r.competencia) + "_" + tipo;
    if (chavesLimpas_.insert(chaveLimpeza).second)
        t.Execute("delete from KPXF_EMP_FGTSDIG_TRAB where BDTIPODEP = ? and BDCNPJEMP = ? and BDCOMPAPU = ?",
                  {tipo, r.documentoEmpregador, r.competencia});

    const TEmpresaEncontrada empresa = BuscaDadosEmpresa(r.documentoEmpregador, r.competencia);
    if (empresa.codigo == 0) {
        Add_Erro(FRegistro, "Cnpj " + r.documentoEmpregador + " não cadastrado no Sistema, por favor verifique o arquivo " +
                                arquivo + ".");
        return false;
    }
    const int colaborador = BuscaColaborador(empresa.codigo, r.cpf, r.matricula, r.competencia);
    if (colaborador == 0)
        Add_Atencao(FRegistro, "Colaborador " + r.cpf + "-" + r.nome + " da empresa " + empresa.nome +
                                   " não cadastrado no Sistema, por favor verifique o arquivo " + arquivo + ".");

    const TChave chave{r.documentoEmpregador, r.cpf, colaborador, r.competencia, tipo};
    const auto anterior = linhas_.find(chave);
    const bool nova = anterior == linhas_.end();
    TLinhaTabela linha = nova ? TLinhaTabela{} : anterior->second;
    if (r.anual) {
        linha.base = linha.valor = linha.baseRes = linha.valorRes = Currency();
        linha.base13 = base;
        linha.valor13 = fgts;
    } else if (!rescisao) {
        // One worker under several contracting parties: the records of the competence add up.
        if (r.tomador) {
            linha.base += base;
            linha.valor += fgts;
        } else {
            linha.base = base;
            linha.valor = fgts;
        }
        linha.base13 = linha.valor13 = linha.baseRes = linha.valorRes = linha.baseInd = linha.valorInd = Currency();
    } else {
        linha.base = linha.valor = linha.base13 = linha.valor13 = Currency();
        if (primeiroDoGrupo) linha = TLinhaTabela{};
        linha.baseRes += base;
        linha.valorRes += fgts;
        linha.multa40 += valorMulta;
        linha.baseMulta40 += baseMulta;
        linha.baseInd += baseInd;
        linha.valorInd += valorInd;
    }

    // The earlier rows of the document, competence and type are gone: a key not written in this
    // run is new.
    const DbParams chavePrimaria{empresa.codigo, r.documentoEmpregador, r.cpf, colaborador, r.competencia, tipo};
    const DbParams dados{empresa.nome, r.nome, r.matricula, r.categoria, r.admissao, r.tomador, r.vencimento, r.origem,
                         r.atualizacao, r.juros, r.multa, r.total, linha.base, linha.baseRes, linha.base13, linha.baseInd,
                         linha.valor, linha.valorRes, linha.valor13, linha.valorInd, linha.multa40, linha.baseMulta40};
    DbParams todos = nova ? chavePrimaria : dados;
    todos.insert(todos.end(), nova ? dados.begin() : chavePrimaria.begin(), nova ? dados.end() : chavePrimaria.end());
    t.Prepared(nova ? kInsereLinha : kAtualizaLinha)->Run(todos);
    linhas_[chave] = linha;

    if (FComp == 0) FComp = r.competencia;
    if (r.competencia != FComp) FImprimir = false;
    if (std::to_string(empresa.codigo) == Trim(FCodEmp)) FEmpSelRel = true;
    return true;
}

TImportacaoFGTSDigitalCSVDBMgr::TEmpresaEncontrada TImportacaoFGTSDigitalCSVDBMgr::BuscaDadosEmpresa(
    const std::string& documento, int competencia) {
    const auto chave = std::make_pair(documento, competencia);
    if (auto achada = empresas_.find(chave); achada != empresas_.end()) return achada->second;
    TEmpresaEncontrada empresa;
    const std::string semMascara = StripDocumentMask(documento);
    Transaction t(db_.Connection(), DbContext::ReadOptions());
    DbRows rows;
    if (IsValidCnpj(semMascara) || (ApenasDigitos(semMascara) && semMascara.size() <= 9)) {
        // A CNPJ, or a company given by its code.
        const int codigo = ApenasDigitos(semMascara) && semMascara.size() <= 9 ? std::stoi(semMascara) : 0;
        rows = t.Query("select first 1 R.BDCODEMP, R.BDNOMEMP from TEMPRESAS E join TEMPRESAS_REF R on R.BDCODEMP = "
                       "E.BDCODEMP and R.BDREFEMP = (select max(X.BDREFEMP) from TEMPRESAS_REF X where X.BDCODEMP = "
                       "E.BDCODEMP and X.BDREFEMP <= ?) where E.BDCNPJEMP = ? or (? <> 0 and E.BDCODEMP = ?) "
                       "order by E.BDCODEMP",
                       {competencia, semMascara, codigo, codigo});
    } else if (!semMascara.empty()) {
        // Another registration: the company with an employee allocated to the contracting party
        // registered under it.
        rows = t.Query("select first 1 R.BDCODEMP, R.BDNOMEMP from TEMPRESAS_REF R where R.BDREFEMP = (select max(X.BDREFEMP) "
                       "from TEMPRESAS_REF X where X.BDCODEMP = R.BDCODEMP and X.BDREFEMP <= ?) and R.BDCODEMP in (select "
                       "P.BDCODEMP from KPXF_EMP_TPREPFN P join VW_TOMADORES T on T.BDCODCENTRO = P.BDCODCENTRO and "
                       "T.BDCODTPCC = P.BDCODTPCC where trim((select A.BDRESULTADO from SP_RETORNA_ALFANUMERICO(T.BDCNPJTOM) A)) "
                       "= ?) order by R.BDCODEMP",
                       {competencia, semMascara});
    }
    if (!rows.rows.empty()) empresa = {rows.rows[0][0].AsInt32(), rows.rows[0][1].AsString()};
    empresas_[chave] = empresa;
    return empresa;
}

int TImportacaoFGTSDigitalCSVDBMgr::BuscaColaborador(int empresa, const std::string& cpf, const std::string& matricula,
                                                     int competencia) {
    auto [lista, nova] = colaboradores_.try_emplace({empresa, competencia});
    if (nova) {
        // The company's employees once per competence, each with the category in force then (the
        // latest record by then; one without any is not looked up): two reads in key order
        // instead of a search of his records per employee.
        Transaction t(db_.Connection(), DbContext::ReadOptions());
        const DbRows categorias = t.Query(
            "select BDCODCOL, coalesce(BDCATEGORIAESOCIAL, 0) from KPXF_EMP_TCOLCON_FGTSGPS where BDCODEMP = ? and "
            "BDREFCOL <= ? order by BDCODCOL, BDREFCOL",
            {empresa, competencia});
        std::unordered_map<int, int> categoria;
        for (const DbRow& row : categorias.rows) categoria[row[0].AsInt32()] = row[1].AsInt32();
        const DbRows rows = t.Query(
            "select BDCODCOL, BDCPFCOL, BDMATRICULA, BDMATRICULASEMVINC, coalesce(BDCONTRCOL, 0), BDDATAADMCOL from "
            "KPX_EMP_TCOLCON where BDCODEMP = ?",
            {empresa});
        t.Commit();
        lista->second.reserve(rows.rows.size());
        for (const DbRow& row : rows.rows) {
            const auto vigente = categoria.find(row[0].AsInt32());
            if (vigente == categoria.end()) continue;
            TColaboradorCadastrado c{row[0].AsInt32(), StripDocumentMask(row[1].AsString()), row[2].AsString(),
                                     row[3].AsString(), row[4].AsInt32(), vigente->second, row[5].AsDate()};
            lista->second.emplace(c.cpf, std::move(c));
        }
    }
    const std::string procurado = StripDocumentMask(cpf);
    const std::string_view texto = Trim(matricula);
    const size_t doisPontos = texto.find(':');
    const bool inicioTsve = doisPontos != std::string_view::npos && texto.substr(0, doisPontos) == "TSVE-721-inicio";
    std::optional<TDateTime_VEK> inicio;
    if (inicioTsve) inicio = TDateTime_VEK::TryParse(Trim(texto.substr(doisPontos + 1)));
    int achado = 0;
    const auto [primeiro, ultimo] = lista->second.equal_range(procurado);
    for (auto it = primeiro; it != ultimo; ++it) {
        const TColaboradorCadastrado& c = it->second;
        bool confere = false;
        if (inicioTsve) {
            confere = inicio.has_value() && c.admissao == *inicio;
        } else {
            const bool semVinculo = c.categoria == 901 || c.categoria == 401 || c.contribuinte != 0;
            // A blank registration is the employee code, as the remunerations file writes it.
            std::string_view registrada = Trim(semVinculo ? c.matriculaSemVinculo : c.matricula);
            const std::string codigo = std::to_string(c.codigo);
            if (registrada.empty()) registrada = codigo;
            confere = registrada == texto;
        }
        if (confere) achado = std::max(achado, c.codigo);
    }
    return achado;
}

bool TImportacaoFGTSDigitalCSVDBMgr::ChecarEmpresaComImportada(const std::string& empresa, int competencia) {
    Transaction t(db_.Connection(), DbContext::ReadOptions());
    const int codigo = ApenasDigitos(empresa) ? std::stoi(empresa) : 0;
    const DbRows rows = t.Query("select distinct T.BDCODEMP, T.BDNOMEMP from KPXF_EMP_FGTSDIG_TRAB T where T.BDCOMPAPU = ? "
                                "and (? = 0 or T.BDCODEMP = ?) order by T.BDNOMEMP",
                                {competencia, codigo, codigo});
    for (const DbRow& row : rows.rows) FMsg += row[0].AsString() + "-" + row[1].AsString() + "\r";
    FMsg = std::string(Trim(FMsg));
    return !rows.rows.empty();
}

void TImportacaoFGTSDigitalCSVDBMgr::ChamaProcessoTreeView() {
    CriaDAONodos();
    auto numero = [](const std::string& texto) {
        const std::string_view t = Trim(texto);
        return ApenasDigitos(t) && t.size() <= 9 ? std::stoi(std::string(t)) : 0;
    };
    auto relatorio = std::make_shared<fgtsdigital::TRelatorio>(db_, numero(FCodEmp), numero(FCodCol), FComp, FOrdem,
                                                              FPuxaFilial, FAnual, inconsistencias_, FImprimeSomenteDiferencas);
    relatorio->CarregaConsulta();
    if (!relatorio->PodeEmitir()) {
        DlgInfOk(owner_, "Não existem informações nesta competência!");
        return;
    }
    // The model stays while the screen opened with it may read it: until the next comparison.
    relatorio_ = relatorio;
    TListaObj lista;
    lista.Add(relatorio);
    lista.Add(inconsistencias_);
    TPackages_Padrao_VEK::CarregaFormParamsObj("TfrImportacaoFGTSDigitalTreeView", owner_, lista);
}

}  // namespace pm
