#pragma once
#include <string>
#include <vector>

namespace pm {

class TfrRelatorioEspelhoResumoFolha;

// One PDF of the detailed payroll mirror per employee and per contributor of the mirror's
// selection, in the installation's configured folder (one subfolder per company when the run
// meets several companies). The mirror's whole pipeline runs once per person, driving the screen's
// own edits, and the screen is left as it was found, also when a step fails.
class TGeraPdfPorColaborador {
public:
    static constexpr const char* kSemDiretorio = "O diretório não está configurado, por favor verifique.";
    static constexpr const char* kDiretorioInvalido = "O diretório configurado está inválido!";
    static constexpr const char* kCancelado = "Processo cancelado!";
    static constexpr const char* kSucesso = "Arquivos gerados com sucesso!";
    static constexpr const char* kSemDados = "Não há dados a serem gerados!";

    // A row of the person list: who gets a file.
    struct TPessoa {
        int empresa = 0;
        std::string nomeEmpresa;
        int codigo = 0;     // employee or contributor
        int tipo = 0;       // 0 employee, 1 contributor
        std::string nome;
        std::string cpf;
    };

    explicit TGeraPdfPorColaborador(TfrRelatorioEspelhoResumoFolha& tela) : tela_(tela) {}

    // The menu item "Realizar geração de PDF por colaborador".
    void Executa();

    // The file name of a person's PDF (without extension): CPF digits, name, competence YYYYMM and
    // the kind's suffix; the company code first when one folder holds files of several companies.
    static std::string fRetornaNomePorColTer(const TPessoa& pessoa, int competencia, int tipoCalculo, bool comEmpresa);
    // The suffix of the kind in the file names.
    static std::string SufixoTipo(int tipoCalculo);
    // A name made from stored data, fit to be one file or folder name inside the configured folder.
    static std::string NomeSeguro(const std::string& nome);
    // The persons of the mirror's main dataset, in its order, each payroll once.
    static std::vector<TPessoa> Pessoas(const TfrRelatorioEspelhoResumoFolha& tela);

private:
    TfrRelatorioEspelhoResumoFolha& tela_;
};

}  // namespace pm
