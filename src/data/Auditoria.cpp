#include "Auditoria.h"

#include "Dados.h"
#include "Dados1.h"
#include "Regras.h"
#include "RotinasSistema.h"
#include "Sessao.h"
#include "SenhaUsuario.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QElapsedTimer>
#include <QPointer>
#include <optional>
#include <QFileInfo>
#include <QThread>
#include <QRegularExpression>

namespace zuzaz {

namespace {

std::function<QDateTime()> &relogio()
{
    static std::function<QDateTime()> r;
    return r;
}

// The writer's datasets on the log connection: TAB_LOG opened empty (the auxiliary
// module's CDS_ArqLog when it runs on this module) and ESP_LOG of one record.
ClientDataSet &arquivoLog(TDMDados &dados)
{
    if (DMdados1 && DMdados1->CDS_ArqLog->connection() == &dados.TOLV_LOG.connection())
        return *DMdados1->CDS_ArqLog;
    const QString nome = QStringLiteral("ArqLog_Grava");
    if (ClientDataSet *cds = dados.dataSet(nome))
        return *cds;
    auto *cds = new ClientDataSet(nome, &dados);
    cds->setConnection(&dados.TOLV_LOG.connection());
    cds->setCommandText(QStringLiteral("select * from TAB_LOG where codigo = 0"));
    cds->setUpdateTable(QStringLiteral("TAB_LOG"));
    cds->setKeyFields(QStringLiteral("CODIGO"));
    return *cds;
}

ClientDataSet &registroLog(TDMDados &dados)
{
    const QString nome = QStringLiteral("EspLog_Grava");
    if (ClientDataSet *cds = dados.dataSet(nome))
        return *cds;
    auto *cds = new ClientDataSet(nome, &dados);
    cds->setConnection(&dados.TOLV_LOG.connection());
    cds->setCommandText(QStringLiteral("SELECT * FROM ESP_LOG WHERE ID_LOG= :WID"));
    cds->setUpdateTable(QStringLiteral("ESP_LOG"));
    cds->setKeyFields(QStringLiteral("CODIGO"));
    return *cds;
}

int codigoDoCampo(ClientDataSet &cds, const QString &campo)
{
    if (!cds.active() || (cds.isEmpty() && cds.state() != DataSetState::Insert))
        return 0;
    const Field *f = cds.findField(campo);
    return f ? int(f->asInteger()) : 0;
}

// The records a dataset's hooks took and its next apply writes. "Antes" records (the
// row when an insert, change or delete begins) belong to the pending change; the
// others are the rows posted, taken again when a refused save is retried.
struct FilaAuditoria : QObject {
    struct Item {
        RegistroLog registro;
        bool antes = false;
    };
    std::function<TDMDados *()> modulo;
    std::vector<Item> itens;
    // The last apply was refused or rolled back: a row posted again replaces the
    // records of the rows posted before it.
    bool recusada = false;
};

FilaAuditoria &filaDe(ClientDataSet &cds, const std::function<TDMDados *()> &modulo)
{
    const QString nome = QStringLiteral("FilaAuditoria");
    for (QObject *o : cds.children())
        if (o->objectName() == nome)
            if (auto *f = dynamic_cast<FilaAuditoria *>(o))
                return *f;
    auto *fila = new FilaAuditoria;
    fila->setObjectName(nome);
    fila->setParent(&cds);
    fila->modulo = modulo;

    ClientDataSet::ApplyParticipant p;
    p.begin = [fila](ClientDataSet &, db::Connection &conexao) {
        TDMDados *dados = fila->modulo ? fila->modulo() : nullptr;
        if (fila->itens.empty() || !dados || conexao.inTransaction())
            return false;
        // The rows and their records: one transaction over both databases.
        preparaBancoLog(dados->TOLV_LOG, dados->TOLV, agoraAuditoria().date().year());
        conexao.startTransactionWith(dados->TOLV_LOG.connection());
        return true;
    };
    p.write = [fila](ClientDataSet &, db::Connection &conexao) {
        TDMDados *dados = fila->modulo ? fila->modulo() : nullptr;
        if (fila->itens.empty() || !dados)
            return;
        QList<RegistroLog> registros;
        for (const auto &i : fila->itens)
            registros << i.registro;
        if (conexao.transactionPartner() == &dados->TOLV_LOG.connection()) {
            dados->GravaRegistrosLog(registros);
            return;
        }
        // The caller's transaction holds the changed database alone: the records follow
        // its commit, and go with it when it rolls back.
        QPointer<TDMDados> modulo(dados);
        conexao.afterCommit([modulo, registros] {
            if (modulo)
                modulo->GravaRegistrosLog(registros);
        });
    };
    p.end = [fila](ClientDataSet &, bool gravado) {
        if (gravado)
            fila->itens.clear();
        fila->recusada = !gravado && !fila->itens.empty();
    };
    cds.setApplyParticipant(std::move(p));
    return *fila;
}

// Takes a record of the dataset's current row for its next apply.
void tomaRegistro(ClientDataSet &cds, const std::function<TDMDados *()> &modulo, const QString &tabela, int matFun,
                  int operacao, bool antes)
{
    FilaAuditoria &fila = filaDe(cds, modulo);
    if (antes) {
        if (cds.changeCount() == 0) {
            fila.itens.clear();  // what an abandoned change left
            fila.recusada = false;
        } else if (std::any_of(fila.itens.begin(), fila.itens.end(), [](const auto &i) { return i.antes; })) {
            return;  // a refused save retried: the values before it are already taken
        }
    } else if (fila.recusada) {
        std::erase_if(fila.itens, [](const FilaAuditoria::Item &i) { return !i.antes; });
        fila.recusada = false;
    }
    fila.itens.push_back({RegistroLog{tabela, matFun, operacao, textoRegistroLog(cds)}, antes});
}

bool ehAntes(ClientDataSet::Hook ClientDataSet::*evento)
{
    return evento == &ClientDataSet::beforeEdit || evento == &ClientDataSet::beforeInsert ||
           evento == &ClientDataSet::beforeDelete;
}

// One audit hook: the record of the dataset's current row, the employee code read
// when the hook runs.
ClientDataSet::Hook gancho(TDMDados &dados, const QString &tabela, std::function<int(ClientDataSet &)> matFun,
                           int operacao, bool antes)
{
    return [&dados, tabela, matFun = std::move(matFun), operacao, antes](ClientDataSet &cds) {
        tomaRegistro(cds, [&dados] { return &dados; }, tabela, matFun ? matFun(cds) : 0, operacao, antes);
    };
}

std::function<int(ClientDataSet &)> campoDoRegistro(const QString &campo)
{
    return [campo](ClientDataSet &cds) { return codigoDoCampo(cds, campo); };
}

} // namespace

QString textoOperacaoLog(int operacao)
{
    switch (operacao) {
    case LogInclusao:
        return QStringLiteral("Inclusão ");
    case LogAlteracao:
        return QStringLiteral("Alteração");
    case LogExclusao:
        return QStringLiteral("Exclusão ");
    }
    return QString();
}

QString textoRegistroLog(const ClientDataSet &dataSet)
{
    const bool temLinha = dataSet.active() && (!dataSet.isEmpty() || dataSet.state() == DataSetState::Insert);
    QString texto;
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const Field &f = dataSet.field(i);
        // A password, scrambled or hashed, is never written where other users read.
        if (CampoDeSenha(QString(), f.fieldName()))
            continue;
        texto += f.fieldName() + QStringLiteral(".....: ") + (temLinha ? f.asString() : QString()) +
                 QStringLiteral("\r\n");
    }
    return texto;
}

bool PodeConsultarAuditoria(int nivelUsuario)
{
    return nivelUsuario >= 8;
}

QString ocultaSenhasDoRegistro(const QString &conteudo)
{
    const QString separador = QStringLiteral(".....: ");
    QStringList linhas = conteudo.split(QStringLiteral("\r\n"));
    linhas.removeIf([&](const QString &linha) {
        const qsizetype fim = linha.indexOf(separador);
        return fim > 0 && CampoDeSenha(QString(), linha.left(fim));
    });
    return linhas.join(QStringLiteral("\r\n"));
}

QString nomeiaCamposDoRegistro(const QString &conteudo, const QHash<QString, QString> &nomes)
{
    if (nomes.isEmpty())
        return conteudo;
    const QString separador = QStringLiteral(".....: ");
    QStringList linhas = conteudo.split(QStringLiteral("\r\n"));
    for (QString &linha : linhas) {
        const qsizetype fim = linha.indexOf(separador);
        if (fim <= 0)
            continue;
        const QString campo = linha.left(fim).trimmed();
        const QString nome = nomes.value(campo.toUpper());
        if (!nome.isEmpty())
            linha = nome + QStringLiteral(" (") + campo + QLatin1Char(')') + linha.mid(fim);
    }
    return linhas.join(QStringLiteral("\r\n"));
}

namespace {
QHash<QString, QString> nomes(db::Connection &conexao, const QString &sql, const std::vector<QVariant> &params)
{
    QHash<QString, QString> r;
    for (const auto &row : conexao.execute(sql, params).rows) {
        const QString nome = row[1].toString().trimmed();
        if (!nome.isEmpty())
            r.insert(row[0].toString().trimmed().toUpper(), nome);
    }
    return r;
}
} // namespace

QHash<QString, QString> nomesDosCampos(db::Connection &conexao, const QString &tabela)
{
    return nomes(conexao, QStringLiteral("SELECT CAMPO, NOME FROM LOG_CAMPOS WHERE TABELA = ?"),
                 {tabela.trimmed().toUpper()});
}

QHash<QString, QString> nomesDasTabelas(db::Connection &conexao)
{
    // The registers whose changes are logged, by the name of their screen; the catalogue's
    // full names, where support gave them, win.
    static const QHash<QString, QString> padrao = {
        {QStringLiteral("BANCOS"), QStringLiteral("Bancos")},
        {QStringLiteral("BANCOS_CONSIG"), QStringLiteral("Bancos Consignatários")},
        {QStringLiteral("CARGOSSALARIOS"), QStringLiteral("Cargos e Salários")},
        {QStringLiteral("CARIMBO"), QStringLiteral("Carimbos")},
        {QStringLiteral("CONTA_DEB"), QStringLiteral("Contas de Débito")},
        {QStringLiteral("DEPARTAMENTO"), QStringLiteral("Departamentos")},
        {QStringLiteral("DEPENDENTES"), QStringLiteral("Dependentes")},
        {QStringLiteral("EMPRESA"), QStringLiteral("Empresas")},
        {QStringLiteral("EMPRESTIMOS"), QStringLiteral("Empréstimos")},
        {QStringLiteral("EMPRESTIMOS_PULA"), QStringLiteral("Empréstimos - Meses Pulados")},
        {QStringLiteral("FUNCIONARIOS"), QStringLiteral("Funcionários")},
        {QStringLiteral("LOTES"), QStringLiteral("Lotes")},
        {QStringLiteral("MEDICOS"), QStringLiteral("Médicos")},
        {QStringLiteral("MEUS_RELATORIOS"), QStringLiteral("Meus Relatórios")},
        {QStringLiteral("OCORRENCIAS"), QStringLiteral("Ocorrências")},
        {QStringLiteral("PLANO_SAUDE"), QStringLiteral("Plano de Saúde")},
        {QStringLiteral("RDEFIXAS"), QStringLiteral("Rubricas Fixas")},
        {QStringLiteral("RESCISAODIREITOS"), QStringLiteral("Direitos da Rescisão")},
        {QStringLiteral("S_2210"), QStringLiteral("Comunicação de Acidente de Trabalho")},
        {QStringLiteral("S_2230"), QStringLiteral("Afastamentos do eSocial")},
        {QStringLiteral("SECRETARIAS"), QStringLiteral("Secretarias")},
        {QStringLiteral("SEFIP_CADCEI"), QStringLiteral("Estabelecimentos do SEFIP")},
        {QStringLiteral("SEFIP_RESPON"), QStringLiteral("Responsáveis do SEFIP")},
        {QStringLiteral("SETORES"), QStringLiteral("Setores")},
        {QStringLiteral("SINDICATOS"), QStringLiteral("Sindicatos")},
        {QStringLiteral("TAB_RETORNO"), QStringLiteral("Retornos Bancários")},
        {QStringLiteral("TABPARAMETROS"), QStringLiteral("Tabela de Parâmetros")},
        {QStringLiteral("TABREMDESC"), QStringLiteral("Rubricas")},
        {QStringLiteral("TERCEIROS"), QStringLiteral("Terceiros")},
        {QStringLiteral("TERCEIROS_FIN"), QStringLiteral("Terceiros - Financeiro")},
        {QStringLiteral("TIPOSCONTAS"), QStringLiteral("Tipos de Contas")},
        {QStringLiteral("USUARIOS"), QStringLiteral("Usuários")},
    };
    QHash<QString, QString> r = padrao;
    r.insert(nomes(conexao, QStringLiteral("SELECT NOME, NOMECOMPLETO FROM TAB_SISTEMA"), {}));
    return r;
}

void defineRelogioAuditoria(std::function<QDateTime()> r)
{
    relogio() = std::move(r);
}

QDateTime agoraAuditoria()
{
    return relogio() ? relogio()() : QDateTime::currentDateTime();
}

QString caminhoLogDoAno(const QString &logAtual, const QString &principal, int ano)
{
    const QString yyyy = QStringLiteral("%1").arg(ano, 4, 10, QLatin1Char('0'));
    static const QRegularExpression anual(QStringLiteral("TOLV_LOG(\\d{4})"), QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch ultima;
    for (auto it = anual.globalMatch(logAtual); it.hasNext();)
        ultima = it.next();
    if (ultima.hasMatch()) {
        QString caminho = logAtual;
        caminho.replace(ultima.capturedStart(1), 4, yyyy);
        return caminho;
    }
    if (!logAtual.trimmed().isEmpty())
        return logAtual;

    // Beside the main database: its folder (after "host:"), or the server's alias form.
    const int separador = std::max(principal.lastIndexOf(QLatin1Char('\\')), principal.lastIndexOf(QLatin1Char('/')));
    if (separador >= 0)
        return principal.left(separador + 1) + QStringLiteral("TOLV_LOG") + yyyy + QStringLiteral(".fdb");
    const int doisPontos = principal.indexOf(QLatin1Char(':'));
    if (doisPontos > 0)
        return principal.left(doisPontos + 1) + QStringLiteral("TOLV_LOG") + yyyy;
    return QStringLiteral("TOLV_LOG") + yyyy + QStringLiteral(".fdb");
}

void garanteBancoLog(db::Database &log, int esperaMs)
{
    db::ConnectionParams p;
    p.database = log.resolvedPath();
    p.user = log.user();
    p.password = log.password();
    db::schema::create(p, db::schema::LogDatabase);
    log.connect();
    // The triggers that give both tables their keys are the scripts' last objects:
    // with them there, the database is whole.
    QElapsedTimer relogioEspera;
    relogioEspera.start();
    for (;;) {
        const auto r = log.connection().execute(
            QStringLiteral("select count(*) from RDB$TRIGGERS where RDB$TRIGGER_NAME in ('TAB_LOG_BI', 'ESP_LOG_BI')"));
        if (!r.rows.empty() && r.rows[0][0].toInt() == 2)
            return;
        if (relogioEspera.elapsed() > esperaMs)
            throw db::DbError(QStringLiteral("O banco de auditoria %1 está incompleto.").arg(log.database()));
        QThread::msleep(200);
    }
}

void preparaBancoLog(db::Database &log, const db::Database &principal, int ano)
{
    const QString desejado = caminhoLogDoAno(log.database(), principal.database(), ano);
    if (desejado == log.database() && log.connected())
        return;
    log.disconnect();
    log.setDatabase(desejado);
    garanteBancoLog(log);
}

bool TDMDados::GravaLog(const QString &tabela, ClientDataSet &dataSet, int matFun, int operacao)
{
    GravaRegistrosLog({RegistroLog{tabela, matFun, operacao, textoRegistroLog(dataSet)}});
    return false;
}

void TDMDados::GravaRegistrosLog(const QList<RegistroLog> &registros)
{
    if (registros.isEmpty())
        return;
    const QDateTime agora = agoraAuditoria();
    db::Connection &log = TOLV_LOG.connection();
    const bool propria = !log.inTransaction();
    if (propria)
        preparaBancoLog(TOLV_LOG, TOLV, agora.date().year());
    const Sessao &s = sessao();

    // Each record and its snapshot are written together or not at all.
    std::optional<db::TransactionScope> transacao;
    if (propria)
        transacao.emplace(log);
    for (const RegistroLog &r : registros) {
        ClientDataSet &arquivo = arquivoLog(*this);
        arquivo.close();
        arquivo.open();
        arquivo.append();
        arquivo.fieldByName(QStringLiteral("MATFUN")).setAsInteger(r.matFun);
        arquivo.fieldByName(QStringLiteral("CODUSU")).setAsInteger(s.CodUsuario);
        arquivo.fieldByName(QStringLiteral("NOMEUSU")).setAsString(s.NomeUsuario);
        arquivo.fieldByName(QStringLiteral("DATAMOV")).setAsDate(agora.date());
        arquivo.fieldByName(QStringLiteral("HORAMOV")).setAsTime(QTime(agora.time().hour(), agora.time().minute(),
                                                                        agora.time().second()));
        arquivo.fieldByName(QStringLiteral("NOMETABELA")).setAsString(r.tabela);
        arquivo.fieldByName(QStringLiteral("TIPOMOV")).setAsInteger(r.operacao);
        arquivo.fieldByName(QStringLiteral("IPMOV")).setAsString(IPLocal());
        arquivo.fieldByName(QStringLiteral("MACEQUIP")).setAsString(EnderecoMAC());
        arquivo.post();
        arquivo.applyUpdates(0);
        // The key the database gave this very row (read back with the insert).
        const qint64 codigo = arquivo.fieldByName(QStringLiteral("CODIGO")).asInteger();
        arquivo.close();

        ClientDataSet &registro = registroLog(*this);
        registro.close();
        registro.paramByName(QStringLiteral("WID")).setAsInteger(-1);
        registro.open();
        registro.append();
        registro.fieldByName(QStringLiteral("CONTEUDO")).setAsString(r.conteudo);
        registro.fieldByName(QStringLiteral("ID_LOG")).setAsInteger(codigo);
        registro.post();
        registro.applyUpdates(0);
        registro.close();
    }
    if (transacao)
        transacao->commit();
}

void iniciaTransacaoAuditada(TDMDados &dados)
{
    preparaBancoLog(dados.TOLV_LOG, dados.TOLV, agoraAuditoria().date().year());
    dados.TOLV.connection().startTransactionWith(dados.TOLV_LOG.connection());
}

void instalaAuditoriaDados(TDMDados &dados)
{
    const auto codigo = campoDoRegistro(QStringLiteral("CODIGO"));
    const auto matfun = campoDoRegistro(QStringLiteral("MATFUN"));
    const std::function<int(ClientDataSet &)> nenhum;
    const auto funcionarioAtual = [&dados](ClientDataSet &) {
        return codigoDoCampo(*dados.CDS_Funcionarios, QStringLiteral("CODIGO"));
    };

    struct Gancho {
        ClientDataSet *dataSet;
        ClientDataSet::Hook ClientDataSet::*evento;
        const char *tabela;
        std::function<int(ClientDataSet &)> matFun;
        int operacao;
    };
    using C = ClientDataSet;
    const Gancho ganchos[] = {
        {dados.CDS_Funcionarios, &C::beforeInsert, "FUNCIONARIOS", codigo, LogInclusao},
        {dados.CDS_Funcionarios, &C::beforeEdit, "FUNCIONARIOS", codigo, LogAlteracao},
        {dados.CDS_Funcionarios, &C::beforePost, "FUNCIONARIOS", codigo, LogAlteracao},
        {dados.CDS_Funcionarios, &C::afterPost, "FUNCIONARIOS", codigo, LogInclusao},
        {dados.CDS_Funcionarios, &C::beforeDelete, "FUNCIONARIOS", codigo, LogExclusao},
        {dados.CDS_Ocorrencias, &C::beforeInsert, "OCORRENCIAS", matfun, LogInclusao},
        {dados.CDS_Depend, &C::beforeInsert, "DEPENDENTES", funcionarioAtual, LogInclusao},
        {dados.CDS_RdeFix, &C::beforeEdit, "RDEFIXAS", matfun, LogAlteracao},
        {dados.CDS_RdeFix, &C::beforePost, "RDEFIXAS", matfun, LogInclusao},
        {dados.CDS_RdeFix, &C::beforeDelete, "RDEFIXAS", matfun, LogExclusao},
        {dados.CDS_RdeGeral, &C::beforeEdit, "RDEGERAL", matfun, LogAlteracao},
        {dados.CDS_RdeGeral, &C::beforePost, "RDEGERAL", matfun, LogAlteracao},
        {dados.CDS_RdeGeral, &C::beforeDelete, "RDEGERAL", nenhum, LogExclusao},
        {dados.CDS_TabRde, &C::beforeEdit, "TABREMDESC", nenhum, LogAlteracao},
        {dados.CDS_TabRde, &C::beforePost, "TABREMDESC", nenhum, LogAlteracao},
        {dados.CDS_TabRde, &C::beforeDelete, "TABREMDESC", nenhum, LogExclusao},
        {dados.CDS_Usuarios, &C::beforeInsert, "USUARIOS", nenhum, LogInclusao},
        {dados.CDS_Usuarios, &C::beforeEdit, "USUARIOS", nenhum, LogAlteracao},
        {dados.CDS_Usuarios, &C::beforePost, "USUARIOS", nenhum, LogAlteracao},
        {dados.CDS_Usuarios, &C::afterPost, "USUARIOS", nenhum, LogInclusao},
        {dados.CDS_Usuarios, &C::beforeDelete, "USUARIOS", nenhum, LogExclusao},
    };
    for (const Gancho &g : ganchos)
        encadeiaHook(g.dataSet->*g.evento,
                     gancho(dados, QString::fromLatin1(g.tabela), g.matFun, g.operacao, ehAntes(g.evento)));

    // The company and the statutory tables are audited as well: the values before a
    // change, the row saved (inclusion or change) and the row deleted.
    const struct {
        ClientDataSet *dataSet;
        const char *tabela;
    } cadastros[] = {
        {dados.CDS_Empresa, "EMPRESA"},
        {dados.CDS_Parametros, "TABPARAMETROS"},
        {dados.CDS_SalMin, "SALARIOMINIMO"},
    };
    for (const auto &c : cadastros)
        instalaAuditoriaCadastro(dados, *c.dataSet, QString::fromLatin1(c.tabela), nenhum);
}

void instalaAuditoriaCadastro(std::function<TDMDados *()> modulo, ClientDataSet &cds, const QString &tabela,
                              std::function<int(ClientDataSet &)> matFun)
{
    const auto grava = [modulo, tabela, matFun](ClientDataSet &d, int operacao, bool antes) {
        if (modulo())
            tomaRegistro(d, modulo, tabela, matFun ? matFun(d) : 0, operacao, antes);
    };
    encadeiaHook(cds.beforeEdit, [grava](ClientDataSet &d) { grava(d, LogAlteracao, true); });
    encadeiaHook(cds.beforePost, [grava](ClientDataSet &d) {
        grava(d, d.state() == DataSetState::Insert ? LogInclusao : LogAlteracao, false);
    });
    encadeiaHook(cds.beforeDelete, [grava](ClientDataSet &d) { grava(d, LogExclusao, true); });
}

void instalaAuditoriaCadastro(TDMDados &dados, ClientDataSet &cds, const QString &tabela,
                              std::function<int(ClientDataSet &)> matFun)
{
    instalaAuditoriaCadastro([&dados] { return &dados; }, cds, tabela, std::move(matFun));
}

std::function<int(ClientDataSet &)> matFunDoCampo(const QString &campo)
{
    return campoDoRegistro(campo);
}

} // namespace zuzaz
