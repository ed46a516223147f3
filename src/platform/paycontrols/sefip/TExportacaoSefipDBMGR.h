#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/sefip/TObjBloqueioExpSefip.h"

namespace pm {

class DbContext;
class IListaProblemas;

// The choices of one SEFIP export, read once from the screen.
struct TParametrosSefip {
    int codImp = 0;
    int competencia = 0;        // YYYYMM; for the 13th salary the year's YYYY12
    bool decimoTerceiro = false;
    int tipo = 0;               // 0 "Original", 1 "Complementar"
    int modalidade = 0;         // 0, 1, 7, 8 or 9
    int deposito = 1;           // 1 normal, 2 late
    int indRecINSS = 1;         // 1 normal, 2 late, 3 no GPS
    TDateTime_VEK pagFGTS;
    TDateTime_VEK pagINSS;
    int refPagamento = 0;       // payment competence of a complementary file
    int tipoFC = 0;             // complementary-payroll kind
    int refIni = 0;
    int refFim = 0;
    std::string processo;       // judicial process (650/660)
    int anoProcesso = 0;
    int vara = 0;
    int contador = 0;           // responsible accountant (0: the company's own)
    bool respEmpresa = false;   // the company itself is the responsible
    bool separarEmpresas = false;
    SqlCommand empresas;        // condition over COL.BDCODEMP; empty: every company
    SqlCommand colaboradores;   // condition over COL.BDCODCOL; empty: every employee
    bool semColaboradores = false;
    SqlCommand autonomos;       // condition over SRV.BDCODTER
    bool semAutonomos = false;
};

// One row of the export dataset: a line of a file and the key of its file.
struct TLinhaExportacaoSefip {
    std::string bdARQ;
    std::string bdREG;
    int bdCODREC = 0;
    int BDCONTADOR = 0;
    std::string BDMODALIDADE;  // blank for modality 0
    int BDCODEMP = 0;          // 0 on the lines of the whole file (00, 90)
};

// The SEFIP export manager: builds the records of "sefip.re" (SEFIP 8.4) from the stored payrolls
// of the competence (or the 13th salary of the year, as competence 13) and the contributors'
// services, one file per accountant, collection code and modality (and company, when split), and
// stores each file's lines in KPX_ARQ_EXP_SEFIP / KPX_ARQ_EXP_SEFIP_REG when told.
class TExportacaoSefipDBMGR {
public:
    explicit TExportacaoSefipDBMGR(DbContext& db);
    static std::unique_ptr<TExportacaoSefipDBMGR> CreateMgr(DbContext& db) { return std::make_unique<TExportacaoSefipDBMGR>(db); }

    void SetParametros(TParametrosSefip parametros) { p_ = std::move(parametros); }
    const TParametrosSefip& Parametros() const { return p_; }
    void SetInconsistencias_VEK(IListaProblemas* lista) { incons_ = lista; }
    TObjBloqueioExpSefip& GetObjBloqueioExpSefip() { return bloqueio_; }

    // Builds the export dataset, ordered by file; sets the lock object's flags and text.
    const std::vector<TLinhaExportacaoSefip>& getExportacao();
    const std::vector<TLinhaExportacaoSefip>& Linhas() const { return linhas_; }

    // Stores the files of the last getExportacao in one transaction; returns their keys in the
    // order of the files.
    std::vector<int> GravaExportacao();

    // The collection code of a tax (0 when it has none).
    static int CodigoRecolhimento(DbContext& db, int codImp);
    // SEFIP movement code of an eSocial termination reason (table 19).
    static std::string CodigoMovimentacaoRescisao(int motivoESocial);

private:
    DbContext& db_;
    TParametrosSefip p_;
    IListaProblemas* incons_ = nullptr;
    TObjBloqueioExpSefip bloqueio_;
    std::vector<TLinhaExportacaoSefip> linhas_;
    int codRec_ = 0;
};

}  // namespace pm
