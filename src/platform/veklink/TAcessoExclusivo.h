#pragma once
#include <memory>
#include <optional>
#include <string>

namespace pm {

class DbContext;
class Transaction;

// A named resource that one workstation uses at a time (publishing to the report portal ...): the
// holder keeps the resource's row changed and not committed until Libera, so that another one is
// refused at once, never left waiting; the engine lets the row go by itself when the holder's
// process dies. Who holds it is kept beside it for the message of the one refused.
class TAcessoExclusivo {
public:
    struct TDono {
        std::string estacao;
        int processo = 0;
        std::string usuario;
        std::string inicio;  // "DD/MM/YYYY HH:MM"
    };

    // `usuario`: whom this holder works for, as the one refused is told.
    TAcessoExclusivo(DbContext& db, std::string nome, int codigoUsuario, std::string usuario);
    ~TAcessoExclusivo();
    TAcessoExclusivo(const TAcessoExclusivo&) = delete;
    TAcessoExclusivo& operator=(const TAcessoExclusivo&) = delete;

    // Takes the resource (at once when this object holds it already): nullopt when taken, else
    // who holds it now (empty fields when that one had not yet written itself).
    std::optional<TDono> Adquire();
    void Libera();

    // " na estação X (processo N) pelo usuário U desde DD/MM/YYYY HH:MM", or " em outra estação".
    static std::string Onde(const TDono& dono);
    // This workstation's name.
    static std::string Estacao();

private:
    TDono Dono();

    DbContext& db_;
    std::string nome_;
    int codigoUsuario_;
    std::string usuario_;
    std::unique_ptr<Transaction> trava_;
};

}  // namespace pm
