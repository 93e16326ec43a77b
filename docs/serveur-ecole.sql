-- SPDX-License-Identifier: GPL-3.0-or-later
-- The school's server for Tivarel's record book: run once with psql by a superuser
-- (sudo -u postgres psql -v ON_ERROR_STOP=1 -f serveur-ecole.sql), then give both roles a password
-- (\password tivarel_proprietaire, \password tivarel) and write them in each computer's ~/.pgpass.
--
-- tivarel_proprietaire owns the database: Tivarel creates or migrates its tables on the first
-- contact made with this role. tivarel is the everyday role of the computers: it reads, adds,
-- updates and erases the record book's rows, and nothing more.
CREATE ROLE tivarel_proprietaire LOGIN;
CREATE ROLE tivarel LOGIN;
CREATE DATABASE tivarel OWNER tivarel_proprietaire;
REVOKE ALL ON DATABASE tivarel FROM PUBLIC;
GRANT CONNECT ON DATABASE tivarel TO tivarel;
\connect tivarel
GRANT USAGE ON SCHEMA public TO tivarel;
-- The tables that tivarel_proprietaire creates now and in later versions.
ALTER DEFAULT PRIVILEGES FOR ROLE tivarel_proprietaire IN SCHEMA public
    GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO tivarel;
