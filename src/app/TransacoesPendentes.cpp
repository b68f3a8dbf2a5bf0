#include "TransacoesPendentes.h"

#include "data/Dados.h"
#include "platform/db/Limbo.h"
#include "platform/ui/Prompter.h"

namespace zuzaz {

void resolveTransacoesPendentes(TDMDados &dados)
{
    QStringList pendentes;
    for (db::Database *d : {&dados.TOLV, &dados.TOLV_LOG}) {
        if (!d->connected())
            continue;
        db::Connection &c = d->connection();
        try {
            const auto r = db::resolveLimbo(c, [&c](const QString &caminho) {
                return db::parametrosNoMesmoServidor(c.params(), caminho);
            });
            for (const QString &p : r.pendentes)
                pendentes << d->database() + QStringLiteral(" - ") + p;
        } catch (const db::DbError &e) {
            pendentes << d->database() + QStringLiteral(" - ") + e.message();
        }
    }
    if (!pendentes.isEmpty())
        ShowMessage(QStringLiteral("Há gravações interrompidas (por uma queda do computador ou do servidor) que não "
                                   "puderam ser concluídas agora; enquanto isso, alguns registros podem não ser lidos. "
                                   "Entre de novo quando todos os bancos estiverem acessíveis ou chame o suporte.\n\n") +
                    pendentes.join(QLatin1Char('\n')));
}

} // namespace zuzaz
