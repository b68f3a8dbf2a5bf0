#include "AtualizacaoCliente.h"

#include "Dados.h"
#include "ParametrosSistema.h"

#include "platform/db/CopiaBanco.h"
#include "platform/db/Schema.h"
#include "platform/system/MachineInfo.h"

#include <QDateTime>

namespace zuzaz {

bool FazCopiaAntesDeAtualizar(db::Connection &principal)
{
    try {
        const auto r = principal.execute(QStringLiteral("SELECT PAR_VALOR FROM PAR_SISTEMA WHERE PAR_ID = ?"),
                                         {ChaveParametro(ParametroCopiaAtualizacao)});
        return r.rows.empty() || r.rows[0][0].toString().trimmed().toUpper() != QLatin1String("N");
    } catch (const db::DbError &) {
        return true;  // a database older than the parameters: the copy is made
    }
}

int AtualizaBancosDoCliente(TDMDados &dados, const db::schema::OpcoesAtualizacao &opcoes, QString *copia, bool demo)
{
    // Only the demo gets the demo's rows: a client's own database never records them.
    demo = demo || db::schema::temComplemento(dados.TOLV.connection(), ScriptsDemoPrincipal);
    db::schema::OpcoesAtualizacao principal = opcoes;
    principal.antesDaPrimeiraMudanca = [&dados, &opcoes, copia]() {
        if (opcoes.antesDaPrimeiraMudanca)
            opcoes.antesDaPrimeiraMudanca();
        db::Connection &c = dados.TOLV.connection();
        if (!FazCopiaAntesDeAtualizar(c))
            return;
        const QString arquivo = db::copiaAntesDeAtualizar(c, machine::executableVersion(), QDateTime::currentDateTime());
        if (copia)
            *copia = arquivo;
    };
    if (demo) {
        principal.complementos = ScriptsDemoPrincipal;
        principal.complementosDesde = ScriptsDemoRodamDesde;
    }
    int aplicados = db::schema::atualiza(dados.TOLV.connection(), db::schema::MainDatabase, principal);
    db::schema::OpcoesAtualizacao outros = opcoes;
    outros.antesDaPrimeiraMudanca = nullptr;
    if (dados.TOLV_OUT.connected()) {
        db::schema::OpcoesAtualizacao auxiliar = outros;
        if (demo) {
            auxiliar.complementos = ScriptsDemoAuxiliar;
            auxiliar.complementosDesde = ScriptsDemoRodamDesde;
        }
        aplicados += db::schema::atualiza(dados.TOLV_OUT.connection(), db::schema::OutDatabase, auxiliar);
    }
    if (dados.TOLV_LOG.connected())
        aplicados += db::schema::atualiza(dados.TOLV_LOG.connection(), db::schema::LogDatabase, outros);
    return aplicados;
}

} // namespace zuzaz
