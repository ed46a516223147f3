#pragma once
#include <filesystem>
#include <map>
#include <unordered_map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/vekbase/TLeitorDelimitado.h"
#include "platform/vekbase/TextFile.h"
#include "platform/vekbase/ZipArchive.h"

namespace pm {

class DbContext;
class TComponent;
class TInconsistencias_VEK;
class TKPXF_EMP_FGTSDIG_TRABMGR;
class TObject;
class TfrStatusProcesso;
class Transaction;
struct RegistroTrabalhadorFGTSDigital;

// The import of the FGTS Digital portal's worker reports into KPXF_EMP_FGTSDIG_TRAB: every
// "..._Trabalhadores.csv" of the folder's ZIP archives (taken into a working folder of the run,
// never into the person's folder) and every such file placed in the folder itself. Each line is
// matched with the payroll's company and employee; the first line of an employer document,
// competence and deposit type replaces what an earlier import stored for them. The lines of one
// report file land in one transaction: a run killed half-way leaves the earlier import of that
// file's keys whole, and importing again gives what a clean import gives.
class TImportacaoFGTSDigitalCSVDBMgr {
public:
    static constexpr const char* kMascara = "*_Trabalhadores.csv";
    // What the portal's worker reports really hold: a record of some 160 bytes per worker and
    // deposit, so a report of an employer with tens of thousands of workers is a few MB. A loose
    // report file over kLimiteArquivoMB or kLimiteLinhas is refused by name and the others are
    // imported. An archive may expand a thousandfold: one whose report expands past
    // kLimiteArquivoMB, or archives that together expand past kLimiteDescompactadoMB in the
    // working folder, are stopped at that limit and the import is not done.
    static constexpr uint64_t kLimiteArquivoMB = 16;
    static constexpr uint64_t kLimiteLinhas = 100000;
    static constexpr uint64_t kLimiteDescompactadoMB = 32;
    static constexpr ZipLimits kLimitesZip{kLimiteArquivoMB << 20, kLimiteDescompactadoMB << 20};
    static constexpr TextFileLimits kLimitesArquivo{kLimiteArquivoMB << 20, kLimiteLinhas};
    // A record is one line of 18 fields, a hundred fields is no report; a line is held to the
    // limit of the file only, as before the file was read in lines: a report may come padded with
    // blanks after its records, one long last line, and is read all the same.
    static constexpr uint64_t kLimiteBytesPorLinha = kLimitesArquivo.bytes;
    static constexpr size_t kLimiteCampos = 100;
    static constexpr TLimitesTexto kLimitesTexto{kLimitesArquivo.bytes, kLimitesArquivo.lines, kLimiteBytesPorLinha,
                                                 kLimiteCampos};
    // The portal's reports: ";" and fields between double quotes, the encoding detected.
    static constexpr TFormatoDelimitado kFormatoArquivo{';', '"', std::nullopt};

    TImportacaoFGTSDigitalCSVDBMgr(DbContext& db, TComponent* owner);
    ~TImportacaoFGTSDigitalCSVDBMgr();

    void SetArquivo(std::filesystem::path pasta) { pasta_ = std::move(pasta); }
    void SetInconsistencias_VEK(TInconsistencias_VEK* lista) { inconsistencias_ = lista; }
    TInconsistencias_VEK* Inconsistencias() const { return inconsistencias_; }
    // The progress window of the screen's run the import shows its files in (and whose Cancel
    // stops it); without one, the import opens a window of its own for its run.
    void SetStatus(TfrStatusProcesso* status) { status_ = status; }
    // Limits of what the archives may write into the working folder (kLimitesZip unless set).
    void SetLimitesZip(ZipLimits limites) { limites_ = limites; }

    // Whether the last Execute refused the folder before importing anything (the reason is in the
    // list).
    bool Recusada() const { return recusada_; }

    bool Inicializa();
    void CriaDAONodos();
    void Execute();
    // Opens the comparison of FComp (TfrImportacaoFGTSDigitalTreeView), or tells that there is
    // nothing to compare.
    void ChamaProcessoTreeView();
    // Companies with rows of the competence (and of the company, when given) into FMsg.
    bool ChecarEmpresaComImportada(const std::string& empresa, int competencia);

    void Add_Erro(int linha, const std::string& texto);
    void Add_Atencao(int linha, const std::string& texto);

    TKPXF_EMP_FGTSDIG_TRABMGR* Tabela() const { return FDAOFGTSDigTrab.get(); }
    DbContext& Db() const { return db_; }
    TComponent* Owner() const { return owner_; }

    int FRegistro = 0;
    std::unique_ptr<TKPXF_EMP_FGTSDIG_TRABMGR> FDAOFGTSDigTrab;
    bool FTemArquivos = false;
    std::string FCodEmp;
    std::string FCodCol;
    std::string FMsg;
    int FComp = 0;
    int FOrdem = 0;
    bool FPuxaFilial = true;
    bool FExecutado = false;
    bool FImprimir = false;
    bool FEmpSelRel = false;
    bool FAnual = false;
    bool FImprimeSomenteDiferencas = false;

    // The company of an employer document at a competence: its code (0 = none) and name.
    struct TEmpresaEncontrada {
        int codigo = 0;
        std::string nome;
    };
    TEmpresaEncontrada BuscaDadosEmpresa(const std::string& documento, int competencia);
    int BuscaColaborador(int empresa, const std::string& cpf, const std::string& matricula, int competencia);

private:
    // A row as this run stored it (the rows of the keys it met are only those it wrote).
    struct TLinhaTabela {
        Currency base, baseRes, base13, baseInd, valor, valorRes, valor13, valorInd, multa40, baseMulta40;
    };
    using TChave = std::tuple<std::string, std::string, int, int, std::string>;

    // The report files of the folder and of its archives (these extracted into `trabalho`); empty,
    // with the reason in the list, when an archive passes the limits of what it may expand to.
    std::vector<std::filesystem::path> ArquivosDaPasta(const std::filesystem::path& trabalho, bool& recusada);
    void ImportaArquivo(const std::filesystem::path& arquivo, TfrStatusProcesso& status);
    bool ImportaRegistro(Transaction& t, const RegistroTrabalhadorFGTSDigital& r, const std::string& arquivo);

    struct TColaboradorCadastrado {
        int codigo = 0;
        std::string cpf, matricula, matriculaSemVinculo;
        int contribuinte = 0;
        int categoria = 0;
        TDateTime_VEK admissao;
    };

    DbContext& db_;
    TComponent* owner_;
    TInconsistencias_VEK* inconsistencias_ = nullptr;
    TfrStatusProcesso* status_ = nullptr;
    std::filesystem::path pasta_;
    ZipLimits limites_ = kLimitesZip;
    std::string tipoAnterior_;
    std::set<std::string> chavesLimpas_;
    std::map<TChave, TLinhaTabela> linhas_;
    std::map<std::pair<std::string, int>, TEmpresaEncontrada> empresas_;
    // Per company and competence, the employees by CPF digits.
    std::map<std::pair<int, int>, std::unordered_multimap<std::string, TColaboradorCadastrado>> colaboradores_;
    bool cancelado_ = false;
    bool recusada_ = false;
    std::shared_ptr<TObject> relatorio_;
};

}  // namespace pm
