#pragma once
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "obligations/monthly/TEstabelecimento.h"
#include "platform/db/DbRows.h"
#include "platform/ui/TObject.h"

namespace pm {

class DbContext;
class TInconsistencias_VEK;

namespace fgtsdigital {

enum class TTipoLinha { tlHighlight, tlBold, tlDifference, tlTotal, tlColaboradorNaoCadastrado, tlNormal };
using TSetTipoLinha = std::set<TTipoLinha>;

// One row of the comparison's grid and printed report.
struct TLinhaRelatorio {
    int BDNODE = 0;   // the tree node's absolute index + 1
    int BDLINHA = 0;  // from 0 within the node
    std::string BDTITULO;
    std::array<std::string, 8> BDCAMPO;  // BDCAMPO01 .. BDCAMPO08
    bool BDHIGHLIGHT = false, BDBOLD = false, BDDIFFERENCE = false, BDCOLABNAOCADASTRADO = false, BDZEBRA = false,
         BDTOTAL = false;
};

// An empty cursor with the columns of TLinhaRelatorio, for the grids that hold the rows.
inline constexpr const char* kColunasLinhaRelatorio =
    "select first 0 CAST(NULL AS INTEGER) BDNODE, CAST(NULL AS INTEGER) BDLINHA, CAST(NULL AS VARCHAR(80)) BDTITULO, "
    "CAST(NULL AS INTEGER) BDCODEMP, CAST(NULL AS VARCHAR(40)) BDCAMPO01, CAST(NULL AS VARCHAR(40)) BDCAMPO02, "
    "CAST(NULL AS VARCHAR(40)) BDCAMPO03, CAST(NULL AS VARCHAR(40)) BDCAMPO04, CAST(NULL AS VARCHAR(40)) BDCAMPO05, "
    "CAST(NULL AS VARCHAR(40)) BDCAMPO06, CAST(NULL AS VARCHAR(40)) BDCAMPO07, CAST(NULL AS VARCHAR(40)) BDCAMPO08, "
    "CAST(NULL AS VARCHAR(5)) BDHIGHLIGHT, CAST(NULL AS VARCHAR(5)) BDBOLD, CAST(NULL AS VARCHAR(5)) BDDIFFERENCE, "
    "CAST(NULL AS VARCHAR(5)) BDCOLABNAOCADASTRADO, CAST(NULL AS VARCHAR(5)) BDZEBRA, CAST(NULL AS VARCHAR(5)) BDTOTAL "
    "from RDB$DATABASE";

// A node of the comparison's tree: a company (level 0) or one of its establishments (level 1).
struct TNoRelatorio {
    std::string texto;
    int nivel = 0;
    int codEmpresa = 0, codFilial = 0;
    std::string chaveEstabelecimento;  // empty on a company node
};

// The FGTS Digital comparison of one competence: the rows of SP_FGTS_DIGITAL_COMP turned into
// companies, establishments and workers, and per tree node the rows of its report.
class TRelatorio : public TObject {
public:
    TRelatorio(DbContext& db, int codEmp, int codCol, int competencia, int ordem, bool puxaFilial, bool anual,
               TInconsistencias_VEK* inconsistencias, bool imprimeSomenteDiferencas);

    // Reads the procedure's rows (every worker with any amount on either side, or only those with
    // a difference) and builds the establishments.
    void CarregaConsulta();
    bool PodeEmitir() const { return !FEstabelecimento.empty(); }
    // The tree and every node's rows, from scratch.
    void MostraConsulta(std::vector<TNoRelatorio>& arvore, std::vector<TLinhaRelatorio>& linhas);

    // The procedure's rows as read, in the order of establishment and reading (BDCHAVE 1, 2, ...).
    const DbRows& Estabelecimentos() const { return FClientEstabelecimento; }
    const std::map<std::string, std::unique_ptr<TEstabelecimento>>& EstabelecimentosPorCnpj() const { return FEstabelecimento; }
    bool Anual() const { return FAnual; }
    int Competencia() const { return FCompRef; }

    static std::string Valor(Currency valor) { return valor.ToString(2, true); }

private:
    void pMontaEstabelecimento();
    void pMontaConsulta(int node, const std::vector<const TEstabelecimento*>& escopo, bool comColaboradores,
                        std::vector<TLinhaRelatorio>& linhas);
    void AddDados(int node, const TColaborador& c, bool zebra, std::vector<TLinhaRelatorio>& linhas);
    void AddTotal(int node, const TEstabelecimento& total, std::vector<TLinhaRelatorio>& linhas);
    void AddLinha(int node, const std::string& titulo, const std::array<std::string, 8>& campos, const TSetTipoLinha& tipos,
                  bool zebra, std::vector<TLinhaRelatorio>& linhas);

    DbContext& db_;
    TInconsistencias_VEK* FInconsistencias;
    std::map<std::string, std::unique_ptr<TEstabelecimento>> FEstabelecimento;
    std::vector<std::string> FOrdemEstab;
    int FCodEmp, FCodCol, FCompRef, FOrdem;
    bool FPuxaFilial, FAnual, FImprimeSomenteDiferencas;
    int FLinha = 0;
    DbRows FClientEstabelecimento;
};

}  // namespace fgtsdigital
}  // namespace pm
