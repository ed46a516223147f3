#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/staff/employees/TSituacaoFuncionario.h"

namespace pm {

class DbContext;

// The files of the remunerations for termination purposes that the FGTS Digital portal takes
// (months up to 02/2024): per worker an identification line ("1;employer;CPF;admission;
// registration;[category;]") followed by one line per month ("2;MM-YYYY;category;remuneration;
// 13th;S"), semicolon-separated UTF-8 text with CR LF, one or more files per company, a new file
// at a company change or once a file holds 4.400 lines.
class TArquivoRemuneracoesFGTSDigital {
public:
    static constexpr int kUltimaCompetencia = 202402;
    static constexpr size_t kLinhasPorArquivo = 4400;

    // One month of one worker, as the FGTS sheet gives it.
    struct TMes {
        int empresa = 0;
        int colaborador = 0;
        int referencia = 0;  // YYYYMM
        std::string documentoEmpregador, cpf, matricula, categoria;
        TDateTime_VEK admissao;
        Currency remuneracao;  // normal, complementary and loose payrolls
        Currency remuneracao13;
    };

    struct TFiltro {
        SqlCommand empresas;      // over BDCODEMP; empty: every company
        SqlCommand colaboradores; // over BDCODCOL; empty: every employee
        int competenciaInicial = 0, competenciaFinal = 0;  // YYYYMM, 0 when not typed
        int tomador = 0;          // contracting party of the latest allocation; 0: any
        TSituacaoFuncionario situacao = TSituacaoFuncionario::tcSomenteAtivos;
        int mesCorrente = 0;      // the month a competence not typed stands for
    };

    // The months of the filter in the order of the files: company, employee, reference.
    static std::vector<TMes> Le(DbContext& db, const TFiltro& filtro);

    struct TResultado {
        std::vector<std::filesystem::path> arquivos;
        std::vector<std::string> erros;  // months left out, each naming the worker and the month
        bool falhou = false;             // a file could not be written: the run stopped there
    };
    // Writes the files of `meses` into `pasta`.
    static TResultado Grava(const std::vector<TMes>& meses, const std::filesystem::path& pasta);

    static bool ehTrabalhadorSemVinculo(std::string_view categoria);
    static std::string NomeArquivo(int empresa, int sequencia);
    static std::string LinhaIdentificacao(const TMes& mes);
    static std::string LinhaMes(const TMes& mes);
    // The month's line appended to `texto`, without its line end.
    static void AcrescentaLinhaMes(std::string& texto, const TMes& mes);
};

}  // namespace pm
