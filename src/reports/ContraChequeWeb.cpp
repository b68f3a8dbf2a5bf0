#include "ContraChequeWeb.h"

#include "platform/db/FbConnection.h"
#include "platform/system/PathMapper.h"

#include <QDir>
#include <QFileInfo>

namespace zuzaz {

#define S QStringLiteral

QString PastaMesContraChequeWeb(const QString &raiz, const QString &mesAno)
{
    QString r = raiz.trimmed();
    while (r.endsWith(QLatin1Char('\\')) || r.endsWith(QLatin1Char('/')))
        r.chop(1);
    return r + QLatin1Char('\\') + mesAno.mid(2, 4) + QLatin1Char('\\') + mesAno.left(2);
}

QString TextoPastaMesAusente(const QString &pastaMes)
{
    return S("A pasta de rede onde serão gravados os contracheques não foi localizada.\r"
             "Peça TI para criar a pasta - %1\rcom todos os meses 01,02,03... até o 13 no servidor web.")
        .arg(pastaMes);
}

PreparoContraChequeWeb PreparaContraChequeWeb(db::Connection &con, const QString &mesAno)
{
    PreparoContraChequeWeb r;
    const auto q = con.execute(S("SELECT PAR_VLTEXTO FROM PAR_SISTEMA WHERE PAR_ID = ?"), {S("PASTA_WEB")});
    if (q.rows.empty()) {
        r.mensagem = TextoPastaWebAusente;
        return r;
    }
    r.raiz = q.rows[0][0].toString().trimmed();
    r.pastaMes = PastaMesContraChequeWeb(r.raiz, mesAno);
    if (r.raiz.isEmpty() || !QFileInfo(paths::mapPath(r.pastaMes)).isDir())
        r.mensagem = TextoPastaMesAusente(r.pastaMes);
    return r;
}

bool RegistraFuncionarioWeb(db::Connection &web, const FuncionarioWeb &f)
{
    db::TransactionScope tr(web);
    if (!web.execute(S("SELECT FIRST 1 1 FROM FUNCIONARIOS WHERE MATFUN = ?"), {f.matFun}).rows.empty())
        return false;
    web.execute(S("INSERT INTO FUNCIONARIOS (ADM_FUNC, CPF_FUNC, ID_EMPRESA, MATFUN, NOME_FUNC, EMAIL_FUNC) "
                  "VALUES (?, ?, ?, ?, ?, ?)"),
                {f.admissao.isValid() ? QVariant(f.admissao) : QVariant(), f.cpf.left(11), f.empresa, f.matFun,
                 f.nome.left(50), f.email.left(60)});
    tr.commit();
    return true;
}

void GravaResultadoEmail(db::Connection &con, int empresa, qint64 matFun, const QString &mesAno,
                         const QString &resultado)
{
    con.execute(S("UPDATE FOLGERAL SET LIB_WEB = ? WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
                {resultado, matFun, mesAno, empresa});
}

} // namespace zuzaz
