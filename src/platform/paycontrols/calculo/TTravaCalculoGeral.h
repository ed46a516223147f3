#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pm {

class DbContext;
class Transaction;

// The general runs of one workstation process hold, in the database, each kind, company and
// competence they calculate, from the moment they reach it until Libera: a run of the same on
// another workstation (or in another process) is refused at once instead of calculating the
// company twice. A row changed and not committed is the hold, so the engine lets it go by itself
// when the run's process dies. Who holds it is kept beside it for the message of the run refused,
// and goes when the hold is let go: found by the run that takes the hold, it is a run that was
// killed while holding it (its process ended without letting it go).
class TTravaCalculoGeral {
public:
    // The run that holds a company: what it wrote of itself (empty when it had not yet).
    struct TExecucao {
        std::string estacao;
        int processo = 0;
        std::string usuario;
        std::string inicio;  // "DD/MM/YYYY HH:MM"
    };

    // `usuario`: who the runs of this object are for, as the refused run names him.
    TTravaCalculoGeral(DbContext& db, int codigoUsuario, std::string usuario);
    ~TTravaCalculoGeral();
    TTravaCalculoGeral(const TTravaCalculoGeral&) = delete;
    TTravaCalculoGeral& operator=(const TTravaCalculoGeral&) = delete;

    // Holds the run of `recurso` for the company in the competence (at once when this object holds it
    // already); nullopt when held now, else the run that holds it. Held now, `interrompida` (when
    // given) gets the run that held it before and was interrupted, if there was one.
    std::optional<TExecucao> Trava(std::string_view recurso, int empresa, int referencia,
                                   std::optional<TExecucao>* interrompida = nullptr);
    // Lets every hold of this object go.
    void Libera();

    // This workstation's name, as the messages show it.
    static std::string Estacao();

private:
    struct TChave {
        std::string recurso;
        int empresa;
        int referencia;
        bool operator==(const TChave&) const = default;
    };
    TExecucao Dono(const TChave& chave);

    DbContext& db_;
    int codigoUsuario_;
    std::string usuario_;
    std::vector<TChave> travadas_;
    // The transaction that holds the rows: open from the first hold until Libera.
    std::unique_ptr<Transaction> trava_;
};

}  // namespace pm
