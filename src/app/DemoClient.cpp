#include "DemoClient.h"

#include "data/AtualizacaoCliente.h"
#include "data/SenhaUsuario.h"
#include "data/TraduzErro.h"
#include "platform/db/Schema.h"
#include "platform/office/PacoteZip.h"
#include "platform/system/PathMapper.h"
#include "platform/textfile/TextFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zuzaz::demo {

namespace {

// Places text at a 1-based column of a line, filling with blanks.
void place(QString &line, int column, const QString &text)
{
    if (line.size() < column - 1)
        line += QString(column - 1 - line.size(), QLatin1Char(' '));
    line = line.left(column - 1) + text + line.mid(column - 1 + text.size());
}

} // namespace

bool ehDemo(const QString &host, const QString &pasta)
{
    QString p = pasta.trimmed();
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    const QString h = host.trimmed();
    return (h.isEmpty() || h.compare(QLatin1String("local"), Qt::CaseInsensitive) == 0)
           && p.compare(ClientFolder, Qt::CaseInsensitive) == 0;
}

QString confVelmoLine(const QString &nome, const QString &ip, const QString &alias, const QString &senha,
                      const QString &pasta, const QString &usuario)
{
    QString line = QStringLiteral("TOLV0");
    place(line, 9, nome.leftJustified(12, QLatin1Char(' '), true));
    place(line, 25, ip.leftJustified(15, QLatin1Char(' '), true));
    place(line, 47, alias.left(1));
    place(line, 56, senha.leftJustified(12, QLatin1Char(' '), true));
    place(line, 73, pasta.leftJustified(20, QLatin1Char(' '), true));
    if (!usuario.isEmpty())
        place(line, 95, usuario.left(31));
    return line;
}

EstadoDemo estado(const QString &clientDir, QString *motivo)
{
    const QString principal = clientDir + QStringLiteral("/DAVRIN.FDB");
    if (!QFileInfo::exists(principal))
        return EstadoDemo::Ausente;
    db::Connection c;
    try {
        db::ConnectionParams p;
        p.database = principal;
        p.password = QStringLiteral("masterkey");
        c.open(p);
    } catch (const db::DbError &e) {
        // An attach refused is no proof of a half-made demo: the embedded engine of a
        // running copy holds the file, and its work lives there.
        if (motivo)
            *motivo = MotivoFalhaConexao(e.message(), e.gdsCode(), QDir::toNativeSeparators(principal));
        return EstadoDemo::Inacessivel;
    }
    try {
        // The demo user is the last thing written into the main database; a database
        // without the table at all is half made too.
        const auto tabela = c.execute(QStringLiteral(
            "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'USUARIOS'"));
        if (tabela.rows.empty() || tabela.rows[0][0].toLongLong() == 0)
            return EstadoDemo::Incompleto;
        const auto r = c.execute(QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE CODUSU = 1"));
        return !r.rows.empty() && r.rows[0][0].toLongLong() > 0 ? EstadoDemo::Completo : EstadoDemo::Incompleto;
    } catch (const db::DbError &e) {
        if (motivo)
            *motivo = TraduzMensagemErro(e);
        return EstadoDemo::Inacessivel;
    }
}

bool completo(const QString &clientDir)
{
    return QFileInfo::exists(clientDir + QStringLiteral("/DAVRIN_OUT.FDB")) &&
           estado(clientDir) == EstadoDemo::Completo;
}

namespace {

// Other attachments to a database this process can open (a server, or an engine
// shared between processes): a folder whose database someone uses is never removed.
qlonglong outrasConexoes(const QString &banco, const QString &senha)
{
    db::Connection c;
    db::ConnectionParams p;
    p.database = banco;
    p.password = senha;
    c.open(p);
    return c.execute(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> "
                                    "CURRENT_CONNECTION AND COALESCE(MON$SYSTEM_FLAG, 0) = 0"))
        .rows[0][0]
        .toLongLong();
}

} // namespace

void gravaUsuarioDemo(db::Connection &c)
{
    // The demo user: code 1, password "1234", unrestricted.
    c.execute(QStringLiteral("INSERT INTO USUARIOS (CODUSU, NOME, SENHA_HASH, NIVEL, STATUS, ZUZAZ, CALCULOS, "
                             "DATACAD) VALUES (1, 'SUPORTE', ?, 9, 0, 'F', 'S', CURRENT_DATE)"),
              {HashSenha(QStringLiteral("1234"))});
    // Users added later get the codes after it.
    c.execute(QStringLiteral("ALTER SEQUENCE GEN_USUARIOS RESTART WITH 1"));
}

void gravaDadosDemo(db::Connection &c, bool auxiliar)
{
    for (const QString &pasta : auxiliar ? ScriptsDemoAuxiliar : ScriptsDemoPrincipal)
        db::schema::aplicaComplemento(c, pasta);
}

namespace {

// A short employment contract carrying the keys the contract run fills, one paragraph a line.
QList<office::PartePacote> modeloContratoDemo()
{
    const QStringList linhas = {
        QStringLiteral("CONTRATO DE TRABALHO POR PRAZO DETERMINADO"),
        QStringLiteral("Contratante: @empresa."),
        QStringLiteral("Contratado(a): @NOME, matrícula @codigo, @NACI, @ECIV, sexo @sexo, nascido(a) em @nascimento, "
                       "filho(a) de @pai e @mae, cônjuge @conjuge, residente em @ENDERECO (número @numero), bairro "
                       "@bairro, CEP @CEP, @CIDADE-@uf, telefone @telefone, celular @celular, CPF @CPF, RG @RG, CTPS "
                       "@CTPS série @SERIE, PIS @pis, habilitação profissional @hab_profissional."),
        QStringLiteral("Cargo: @CARGO (@funcao), no setor @setor, admitido(a) em @admissao, cartão de ponto @cartao, "
                       "com salário de R$ @SALARIO, nível @nivel_salario, e jornada de @JORNADA horas semanais; "
                       "contrato @CONTRATO."),
        QStringLiteral("Pagamento no banco @banco_salario, agência @agencia_salario, conta @conta_salario-"
                       "@dig_conta_salario; estado civil: @estado_civil."),
        QStringLiteral("@LINHA1"),
        QStringLiteral("@LINHA2"),
        QStringLiteral("@LINHA3"),
        QStringLiteral("Local e data: @CIDADE, @data_atual"),
        QStringLiteral("______________________________ @NOME1 (@CARGO1)"),
    };
    QString corpo;
    for (const QString &l : linhas)
        corpo += QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">") + l.toHtmlEscaped() +
                 QStringLiteral("</w:t></w:r></w:p>");
    const QByteArray documento =
        QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                          "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                          "<w:body>") +
        corpo.toUtf8() + QByteArrayLiteral("</w:body></w:document>");
    return office::pacoteDocx(documento);
}

} // namespace

QString create(const QString &installRoot)
{
    qputenv("VELMO_HOME", installRoot.toLocal8Bit());
    const QString clientDir = QDir::cleanPath(paths::mapPath(ClientFolder));
    const QString workDir = paths::mapPath(WorkingFolder);
    QDir().mkpath(workDir);

    const QString password = QStringLiteral("masterkey");
    auto paramsIn = [&](const QString &dir, const QString &file) {
        db::ConnectionParams p;
        p.database = dir + QLatin1Char('/') + file;
        p.password = password;
        return p;
    };
    const QString logFile = QStringLiteral("TOLV_LOG%1.fdb").arg(QDate::currentDate().year());
    try {
        QString motivo;
        const EstadoDemo atual = estado(clientDir, &motivo);
        if (atual == EstadoDemo::Inacessivel)
            return QStringLiteral("O banco de dados do demo (%1) está em uso ou não pôde ser aberto; nada foi "
                                  "apagado. Se o Zuzaz estiver aberto nele, feche-o e tente de novo.\nMotivo: %2")
                .arg(QDir::toNativeSeparators(clientDir + QStringLiteral("/DAVRIN.FDB")), motivo.trimmed());
        if (atual == EstadoDemo::Incompleto &&
            outrasConexoes(clientDir + QStringLiteral("/DAVRIN.FDB"), password) > 0)
            return QStringLiteral("O banco de dados do demo (%1) está incompleto, mas está em uso por outra conexão. "
                                  "Nada foi apagado; feche o Zuzaz que o usa e tente de novo.")
                .arg(QDir::toNativeSeparators(clientDir + QStringLiteral("/DAVRIN.FDB")));
        if (atual == EstadoDemo::Completo) {
            // A finished main database whose second database is missing: only that one is made.
            const auto outParams = paramsIn(clientDir, QStringLiteral("DAVRIN_OUT.FDB"));
            if (!QFileInfo::exists(outParams.database)) {
                const QString temp = clientDir + QStringLiteral("/DAVRIN_OUT.criando");
                QFile::remove(temp);
                auto tempParams = paramsIn(clientDir, QStringLiteral("DAVRIN_OUT.criando"));
                db::schema::create(tempParams, db::schema::OutDatabase);
                {
                    db::Connection c;
                    c.open(tempParams);
                    gravaDadosDemo(c, true);
                    c.close();
                }
                if (!QFile::rename(temp, outParams.database))
                    return QStringLiteral("Não foi possível criar %1.").arg(outParams.database);
            }
        } else {
            // Built whole in a folder of its own and moved into place when complete: a
            // run stopped at any moment leaves no half-made client, and one left by an
            // older run is made again.
            const QString temp = clientDir + QStringLiteral(".criando");
            QDir(temp).removeRecursively();
            QDir().mkpath(temp);
            const auto mainParams = paramsIn(temp, QStringLiteral("DAVRIN.FDB"));
            db::schema::create(mainParams, db::schema::MainDatabase);
            {
                db::Connection c;
                c.open(mainParams);
                gravaDadosDemo(c);
                gravaUsuarioDemo(c);
                c.close();
            }
            {
                const auto outParams = paramsIn(temp, QStringLiteral("DAVRIN_OUT.FDB"));
                db::schema::create(outParams, db::schema::OutDatabase);
                db::Connection c;
                c.open(outParams);
                gravaDadosDemo(c, true);
                c.close();
            }
            db::schema::create(paramsIn(temp, logFile), db::schema::LogDatabase);
            // Only a folder with no database, or one whose database said it was half made
            // and had nobody attached, is replaced.
            QDir(clientDir).removeRecursively();
            if (!QDir().rename(temp, clientDir))
                return QStringLiteral("Não foi possível criar a pasta %1.").arg(clientDir);
        }
        // The audit database of a year that began after the demo was made.
        db::schema::create(paramsIn(clientDir, logFile), db::schema::LogDatabase);
    } catch (const db::DbError &e) {
        return e.message();
    }

    const QString listPath = workDir + QStringLiteral("/CONFVELMO.TXT");
    if (!QFileInfo::exists(listPath)) {
        // The list holds the database password: its owner alone reads it.
        TextFileWriter writer;
        writer.setOwnerOnly(true);
        if (!writer.open(listPath))
            return writer.errorString();
        writer.writeLine(confVelmoLine(QStringLiteral("Demo  00001"), QStringLiteral("local"), QStringLiteral("P"),
                                       password, ClientFolder));
        // The list is read one line ahead: its last line is never interpreted.
        writer.writeLine(QStringLiteral("FIM"));
        if (!writer.commit())
            return writer.errorString();
    }
    // The contract run's template, so "Contratos" works on the demo from the start.
    const QString modelo = paths::mapPath(QStringLiteral("C:\\VELMO\\DOC\\CONTRATO.DOCX"));
    if (!QFileInfo::exists(modelo)) {
        QDir().mkpath(QFileInfo(modelo).absolutePath());
        try {
            office::gravaPacote(modelo, modeloContratoDemo(), false);
        } catch (const office::ErroPacote &e) {
            return QString::fromStdString(e.what());
        }
    }
    return QString();
}

} // namespace zuzaz::demo
