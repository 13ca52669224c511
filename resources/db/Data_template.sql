-- Schema of a company database. The build turns this script into the template "Data_template.db";
-- each company's "Data\Data_<djxh>.db" is a keyed copy of that template.
--
-- The template itself is plain (it holds no data): making a company file copies it into a new file
-- encrypted with the company database key (carravel/data/company_database.h).

PRAGMA user_version = 1;

-- Settings of the database itself and of each company; the upgrade keeps its version in the row
-- ('global_param', 'DBVersion').
CREATE TABLE sb_xtcsb (
  djxh  TEXT NOT NULL,
  key   TEXT NOT NULL,
  value TEXT,
  PRIMARY KEY (djxh, key)
);

-- The operator of this client: one row, written in place.
CREATE TABLE CZYXXB (
  XM     TEXT DEFAULT '',
  SJ     TEXT DEFAULT '',
  GDDH   TEXT DEFAULT '',
  GW     TEXT DEFAULT '',
  LXDZ   TEXT DEFAULT '',
  MM     TEXT DEFAULT '',  -- digest of the login password, never the password
  SFQY   INTEGER DEFAULT 0,
  SFJZMM INTEGER DEFAULT 0
);

-- Companies (withholding agents) served by this client, one row per company. A company keeps its
-- serial number; the taxpayer id may be stored with more than one serial number.
CREATE TABLE KJYWRXXB (
  DJXH       TEXT NOT NULL,
  KJYWRBM    TEXT DEFAULT '',
  KJYWRMC    TEXT DEFAULT '',
  ZGSWJG     TEXT DEFAULT '',
  ZGSWJGMC   TEXT DEFAULT '',
  ZGSWSKFJDM TEXT DEFAULT '',
  ZGSWSKFJMC TEXT DEFAULT '',
  LXDZ       TEXT DEFAULT '',
  LXDH       TEXT DEFAULT '',
  YZBM       TEXT DEFAULT '',
  DZXX       TEXT DEFAULT '',
  CWFZR      TEXT DEFAULT '',
  FRDB       TEXT DEFAULT '',
  HYDM       TEXT DEFAULT '',
  HYMC       TEXT DEFAULT '',
  DJZCLX     TEXT DEFAULT '',
  DJZCLXMC   TEXT DEFAULT '',
  SFSSGS     INTEGER DEFAULT 0,
  XZQHDM     TEXT DEFAULT '',
  LXR        TEXT DEFAULT '',
  DJRQ       TEXT DEFAULT '',
  BZ         TEXT DEFAULT '',
  NSRZTDM    TEXT DEFAULT '',
  NSRZTMC    TEXT DEFAULT '',
  KZZTDJLXDM TEXT DEFAULT '',
  KZZTDJLXMC TEXT DEFAULT '',
  JFRLX      TEXT DEFAULT '',
  dxdl       TEXT DEFAULT '0'  -- '1': the company logs in by SMS through a tax handler
);
CREATE INDEX KJYWRXXB_DJXH ON KJYWRXXB (DJXH);
CREATE INDEX KJYWRXXB_KJYWRBM_DJXH ON KJYWRXXB (KJYWRBM, DJXH);

-- The unit's insurance registrations: which unit numbers belong to a company.
CREATE TABLE sb_dwcbjgxxb (
  djxh   TEXT NOT NULL,
  dwsbbm TEXT NOT NULL
);
CREATE INDEX sb_dwcbjgxxb_djxh_dwsbbm ON sb_dwcbjgxxb (djxh, dwsbbm);

-- Association applications of a company's units, and their review results.
CREATE TABLE sb_dwjfwgldj (
  id       INTEGER PRIMARY KEY AUTOINCREMENT,
  djxh     TEXT DEFAULT '',
  nsrsbh   TEXT DEFAULT '',
  nsrmc    TEXT DEFAULT '',
  zgswjgmc TEXT DEFAULT '',
  lxdh     TEXT DEFAULT '',
  rrbj     INTEGER DEFAULT 0,
  dwbh     TEXT DEFAULT '',
  sbjbjg   TEXT DEFAULT '',
  sbjbjgMc TEXT DEFAULT '',
  sqdh     TEXT DEFAULT '',
  gldjsqb  TEXT DEFAULT '',
  yyzz     TEXT DEFAULT '',
  shbxdj   TEXT DEFAULT '',
  tjzt     INTEGER DEFAULT 0,  -- 1 submitted, 2 submission failed, 3 result received
  sbyy     TEXT DEFAULT '',
  spzt     TEXT DEFAULT '',
  spyj     TEXT DEFAULT '',
  tjsj     TEXT DEFAULT '',
  yxbz     INTEGER DEFAULT 1,
  pplx     INTEGER DEFAULT 0,
  lxdz     TEXT DEFAULT '',
  lxrxm    TEXT DEFAULT '',
  shxyDm   TEXT DEFAULT '',
  sbywxtbm TEXT DEFAULT '',
  nsrsbhMc TEXT DEFAULT ''
);
CREATE INDEX sb_dwjfwgldj_djxh_state ON sb_dwjfwgldj (djxh, yxbz, tjzt);
CREATE INDEX sb_dwjfwgldj_dwbh ON sb_dwjfwgldj (dwbh);

-- Notices of the tax authority.
CREATE TABLE TZGGXXB (
  id     INTEGER PRIMARY KEY AUTOINCREMENT,
  xxId   TEXT NOT NULL,
  bt     TEXT DEFAULT '',
  lx     TEXT DEFAULT '',
  nr     TEXT DEFAULT '',
  yxqq   TEXT DEFAULT '',
  yxqz   TEXT DEFAULT '',
  fbgxsj TEXT DEFAULT '',
  djs    INTEGER DEFAULT 0,
  sftc   INTEGER DEFAULT 0,
  sfyd   INTEGER DEFAULT 0
);
CREATE INDEX TZGGXXB_xxId ON TZGGXXB (xxId);
CREATE INDEX TZGGXXB_fbgxsj ON TZGGXXB (fbgxsj);

-- Employee groups: one tree per company.
CREATE TABLE sb_fzxxb (
  id         INTEGER PRIMARY KEY AUTOINCREMENT,
  djxh       TEXT NOT NULL,
  name       TEXT DEFAULT '',
  grouplevel INTEGER DEFAULT 1,
  parentid   INTEGER DEFAULT -1,  -- -1 for a top-level group
  fullname   TEXT DEFAULT '',
  savetime   TEXT DEFAULT ''
);
CREATE INDEX sb_fzxxb_djxh_parent ON sb_fzxxb (djxh, parentid);

-- The company's refund and offset applications as this client submitted them: the head and detail rows
-- as JSON, with the columns the lists filter and sort by.
CREATE TABLE sb_dwtfsqb (
  id       INTEGER PRIMARY KEY AUTOINCREMENT,
  tdsfuuid TEXT NOT NULL UNIQUE,
  jfrlxDm  TEXT DEFAULT '',
  tflx     INTEGER DEFAULT 0,
  lrrq     TEXT DEFAULT '',
  hyzt     INTEGER,          -- null while the tax authority has not reviewed it (-1 in the rows)
  tfzt     INTEGER,          -- null while no refund state is known
  gzlbz    TEXT DEFAULT 'N', -- 'Y': a workflow application
  sqxx     TEXT NOT NULL,    -- the application row (JSON object)
  mxxx     TEXT DEFAULT '[]' -- its detail rows (JSON array)
);
CREATE INDEX sb_dwtfsqb_lrrq ON sb_dwtfsqb (lrrq);
