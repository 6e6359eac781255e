#include "server/storage/schema.h"

namespace standin {

QList<Migration> Schema::migrations()
{
    return {
        {QStringLiteral("001-session"),
         {QStringLiteral("CREATE TABLE tenants ("
                         " id TEXT PRIMARY KEY,"
                         " name TEXT NOT NULL,"
                         " mc_number TEXT NOT NULL DEFAULT '',"
                         " dot_number TEXT NOT NULL DEFAULT '',"
                         " timezone TEXT NOT NULL DEFAULT 'America/Chicago',"
                         " default_email_from TEXT NOT NULL DEFAULT '',"
                         " customer_parse_enable INTEGER NOT NULL DEFAULT 0,"
                         " sms_enabled INTEGER NOT NULL DEFAULT 0,"
                         " email_enabled INTEGER NOT NULL DEFAULT 0,"
                         " services TEXT NOT NULL DEFAULT '{}',"
                         " ga_measurement_id TEXT NOT NULL DEFAULT '',"
                         " ga_api_secret TEXT NOT NULL DEFAULT '')"),
          QStringLiteral("CREATE TABLE users ("
                         " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                         " email TEXT NOT NULL UNIQUE COLLATE NOCASE,"
                         " password_hash TEXT NOT NULL,"
                         " first_name TEXT NOT NULL DEFAULT '',"
                         " last_name TEXT NOT NULL DEFAULT '',"
                         " two_factor INTEGER NOT NULL DEFAULT 0,"
                         " must_change_password INTEGER NOT NULL DEFAULT 0,"
                         " policies_accepted INTEGER NOT NULL DEFAULT 1)"),
          QStringLiteral("CREATE TABLE user_tenants ("
                         " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
                         " tenant_id TEXT NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,"
                         " user_type INTEGER NOT NULL,"
                         " rights TEXT NOT NULL DEFAULT '',"
                         " PRIMARY KEY (user_id, tenant_id))"),
          QStringLiteral("CREATE TABLE sessions ("
                         " id TEXT PRIMARY KEY,"
                         " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
                         " tenant_id TEXT NOT NULL,"
                         " created INTEGER NOT NULL,"
                         " revoked INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID"),
          QStringLiteral("CREATE TABLE refresh_tokens ("
                         " token_hash BLOB PRIMARY KEY,"
                         " session_id TEXT NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,"
                         " expires INTEGER NOT NULL,"
                         " used INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID"),
          QStringLiteral("CREATE INDEX refresh_tokens_session ON refresh_tokens (session_id)"),
          QStringLiteral("CREATE TABLE verification_codes ("
                         " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                         " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
                         " purpose TEXT NOT NULL,"
                         " code_hash BLOB NOT NULL,"
                         " expires INTEGER NOT NULL,"
                         " attempts INTEGER NOT NULL DEFAULT 0)"),
          QStringLiteral("CREATE INDEX verification_codes_user ON verification_codes (user_id, purpose)"),
          QStringLiteral("CREATE TABLE outbox ("
                         " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                         " recipient TEXT NOT NULL,"
                         " subject TEXT NOT NULL,"
                         " body TEXT NOT NULL,"
                         " kind TEXT NOT NULL,"
                         " code TEXT NOT NULL DEFAULT '',"
                         " created TEXT NOT NULL)")}},
        {QStringLiteral("002-company-settings"),
         {QStringLiteral("CREATE TABLE settings ("
                         " tenant_id TEXT NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,"
                         " name TEXT NOT NULL,"
                         " company_id INTEGER NOT NULL DEFAULT 0,"
                         " value TEXT NOT NULL DEFAULT '',"
                         " PRIMARY KEY (tenant_id, name, company_id))"),
          QStringLiteral("CREATE TABLE highlights ("
                         " tenant_id TEXT NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,"
                         " name TEXT NOT NULL,"
                         " rule TEXT NOT NULL,"
                         " PRIMARY KEY (tenant_id, name))"),
          QStringLiteral("CREATE TABLE widgets ("
                         " tenant_id TEXT NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,"
                         " name TEXT NOT NULL,"
                         " active INTEGER NOT NULL DEFAULT 1,"
                         " user_types TEXT NOT NULL DEFAULT '',"
                         " PRIMARY KEY (tenant_id, name))"),
          QStringLiteral("CREATE TABLE map_settings ("
                         " tenant_id TEXT PRIMARY KEY REFERENCES tenants(id) ON DELETE CASCADE,"
                         " provider TEXT NOT NULL DEFAULT 'google',"
                         " avoid_tolls INTEGER NOT NULL DEFAULT 0,"
                         " avoid_highways INTEGER NOT NULL DEFAULT 0,"
                         " highway_only INTEGER NOT NULL DEFAULT 0,"
                         " password TEXT NOT NULL DEFAULT '',"
                         " close_borders INTEGER NOT NULL DEFAULT 0,"
                         " routing_type TEXT NOT NULL DEFAULT 'Practical')"),
          QStringLiteral("CREATE TABLE analytics_reports ("
                         " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                         " tenant_id TEXT NOT NULL,"
                         " user_id INTEGER NOT NULL,"
                         " actions TEXT NOT NULL,"
                         " created TEXT NOT NULL)"),
          QStringLiteral("CREATE TABLE analytics_hits ("
                         " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                         " measurement_id TEXT NOT NULL,"
                         " payload TEXT NOT NULL,"
                         " created TEXT NOT NULL)")}},
        {QStringLiteral("003-events-media"),
         {QStringLiteral("CREATE TABLE events ("
                         " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                         " tenant_id TEXT,"
                         " user_id INTEGER,"
                         " action INTEGER NOT NULL,"
                         " data TEXT NOT NULL,"
                         " created INTEGER NOT NULL)"),
          QStringLiteral("CREATE INDEX events_tenant ON events (tenant_id, id)"),
          QStringLiteral("CREATE TABLE media ("
                         " tenant_id TEXT NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,"
                         " record TEXT NOT NULL,"
                         " kind TEXT NOT NULL,"
                         " file_name TEXT NOT NULL,"
                         " content_type TEXT NOT NULL,"
                         " data BLOB NOT NULL,"
                         " updated INTEGER NOT NULL,"
                         " PRIMARY KEY (tenant_id, record, kind))")}},
        {QStringLiteral("004-crash-reports"),
         {QStringLiteral("CREATE TABLE crash_reports ("
                         " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                         " file TEXT NOT NULL,"
                         " size INTEGER NOT NULL,"
                         " file_name TEXT NOT NULL,"
                         " content_type TEXT NOT NULL,"
                         " version TEXT NOT NULL,"
                         " product TEXT NOT NULL,"
                         " build TEXT NOT NULL,"
                         " os TEXT NOT NULL,"
                         " received TEXT NOT NULL)")}},
        // Accounts of the service operator's own staff (a token claim; the client sees user id 0).
        {QStringLiteral("005-staff-accounts"),
         {QStringLiteral("ALTER TABLE users ADD COLUMN staff INTEGER NOT NULL DEFAULT 0")}},
        // Named highlight presets and the company rules each overrides.
        {QStringLiteral("006-highlight-sets"),
         {QStringLiteral("CREATE TABLE highlight_sets ("
                         " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                         " tenant_id TEXT NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,"
                         " name TEXT NOT NULL)"),
          QStringLiteral("CREATE TABLE highlight_set_rules ("
                         " set_id INTEGER NOT NULL REFERENCES highlight_sets(id) ON DELETE CASCADE,"
                         " name TEXT NOT NULL,"
                         " rule TEXT NOT NULL,"
                         " PRIMARY KEY (set_id, name))")}},
        // Chat channels of a tenant, their members (a user or a driver, with the
        // newest message each has read), messages and the files of messages.
        {QStringLiteral("007-chat"),
         {QStringLiteral("CREATE TABLE chat_channels ("
                         " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                         " tenant_id TEXT NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,"
                         " type TEXT NOT NULL,"
                         " name TEXT NOT NULL DEFAULT '',"
                         " created TEXT NOT NULL,"
                         " last_activity TEXT NOT NULL)"),
          QStringLiteral("CREATE INDEX chat_channels_tenant ON chat_channels (tenant_id)"),
          QStringLiteral("CREATE TABLE chat_members ("
                         " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                         " channel_id INTEGER NOT NULL REFERENCES chat_channels(id) ON DELETE CASCADE,"
                         " user_id INTEGER NOT NULL DEFAULT 0,"
                         " driver_id INTEGER NOT NULL DEFAULT 0,"
                         " name TEXT NOT NULL DEFAULT '',"
                         " last_read_id INTEGER NOT NULL DEFAULT 0)"),
          QStringLiteral("CREATE INDEX chat_members_channel ON chat_members (channel_id)"),
          QStringLiteral("CREATE INDEX chat_members_user ON chat_members (user_id)"),
          QStringLiteral("CREATE TABLE chat_messages ("
                         " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                         " channel_id INTEGER NOT NULL REFERENCES chat_channels(id) ON DELETE CASCADE,"
                         " member_id INTEGER NOT NULL,"
                         " user_id INTEGER NOT NULL DEFAULT 0,"
                         " driver_id INTEGER NOT NULL DEFAULT 0,"
                         " member_name TEXT NOT NULL DEFAULT '',"
                         " type TEXT NOT NULL DEFAULT 'Text',"
                         " body TEXT NOT NULL DEFAULT '',"
                         " created TEXT NOT NULL,"
                         " modified TEXT)"),
          QStringLiteral("CREATE INDEX chat_messages_channel ON chat_messages (channel_id, id)"),
          QStringLiteral("CREATE TABLE chat_media ("
                         " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                         " message_id INTEGER NOT NULL REFERENCES chat_messages(id) ON DELETE CASCADE,"
                         " file_name TEXT NOT NULL)"),
          QStringLiteral("CREATE INDEX chat_media_message ON chat_media (message_id)")}},
        {QStringLiteral("008-outbox-email"),
         {QStringLiteral("ALTER TABLE outbox ADD COLUMN sender TEXT NOT NULL DEFAULT ''"),
          QStringLiteral("ALTER TABLE outbox ADD COLUMN cc TEXT NOT NULL DEFAULT ''"),
          QStringLiteral("ALTER TABLE outbox ADD COLUMN bcc TEXT NOT NULL DEFAULT ''"),
          QStringLiteral("ALTER TABLE outbox ADD COLUMN config_type TEXT NOT NULL DEFAULT ''"),
          QStringLiteral("ALTER TABLE outbox ADD COLUMN attachments TEXT NOT NULL DEFAULT '[]'")}},
    };
}

} // namespace standin
