#!/usr/bin/env python3
"""Writes the demo ERP company of data/demo/ (one CSV per view id, header row of field names).

Deterministic: the same files come out on every run. Run it again after changing it:
    python3 tools/bvdemo-erp/make_demo_data.py data/demo
Demo sign-on: ADMIN / ADMIN, SALES1 / SALES1, SALES2 / SALES2 (ERP passwords ignore case).
"""
import csv, hashlib, os, random, sys, datetime as dt
from decimal import Decimal, ROUND_HALF_UP

out = sys.argv[1] if len(sys.argv) > 1 else 'data/demo'
os.makedirs(out, exist_ok=True)
rnd = random.Random(20240315)
TODAY = dt.date(2024, 3, 15)
tables = {}

def add(view, **row):
    tables.setdefault(view, []).append(row)

def round_to(value, decimals):
    """Rounds half away from zero, as the ERP rounds prices."""
    f = 10.0 ** decimals
    return float(Decimal(value * f).to_integral_value(ROUND_HALF_UP)) / f

def d(date):
    return date.strftime('%Y-%m-%d') if date else ''

# ---- company, currencies, rates
add('CS0001', ORGID='SAMINC', CONAME='Sample Industries Inc.', ADDR1='1200 Harbour Street',
    ADDR2='Suite 400', CITY='Vancouver', STATE='BC', POSTAL='V6B 2L1', COUNTRY='Canada',
    LOCTYPE='HO', LOCCODE='VAN', PHONE='6045551200', FAX='6045551299', CONTACT='Dana Whitfield',
    CTRYCODE='CA', PHONEFMT=1, HOMECUR='CAD', MULTICURSW=1, RATETYPE='SP')
add('AR0001', SWMULTCURN=1)
currencies = [('CAD', 'Canadian Dollar', '$', 2, 2, 2), ('USD', 'US Dollar', 'US$', 2, 2, 2),
              ('EUR', 'Euro', 'EUR', 2, 3, 3), ('GBP', 'Pound Sterling', '£', 2, 2, 1),
              ('JPY', 'Japanese Yen', '¥', 0, 2, 2)]
for code, name, sym, dec, pos, neg in currencies:
    add('CS0003', CURID=code, CURNAME=name, SYMBOL=sym, DECIMALS=dec, SYMBOLPOS=pos,
        THOUSSEP=',' if code != 'EUR' else '.', DECSEP='.' if code != 'EUR' else ',', NEGDISP=neg)
add('CS0004', RATETYPE='SP', RATEDESC='Spot Rate')
add('CS0004', RATETYPE='AV', RATEDESC='Average Rate')
base = {'USD': 1.3500, 'EUR': 1.4700, 'GBP': 1.7100, 'JPY': 0.0091}
for cur, r in base.items():
    for m in range(6):
        date = dt.date(2023, 10 + m, 1) if m < 3 else dt.date(2024, m - 2, 1)
        add('CS0006', HOMECUR='CAD', RATETYPE='SP', SOURCECUR=cur, RATEDATE=d(date),
            RATE=round(r * (1 + rnd.uniform(-0.02, 0.02)), 6), SPREAD=round(r * 0.05, 6),
            DATEMATCH=2)

# ---- tax services: GST (not included), PST (may be included in prices)
add('TX0002', AUTHORITY='GST', DESC='Goods and Services Tax', INCLUDABLE=0, TXBASE=1, SCURN='CAD',
    LIABILITY='2300', LASTMAINT=d(TODAY))
add('TX0002', AUTHORITY='PST', DESC='BC Provincial Sales Tax', INCLUDABLE=1, TXBASE=1, SCURN='CAD',
    LIABILITY='2310', LASTMAINT=d(TODAY))
for auth in ('GST', 'PST'):
    for axis, names in ((1, ['Taxable', 'Exempt']), (2, ['Taxable', 'Exempt'])):
        for cls, name in enumerate(names, 1):
            add('TX0001', AUTHORITY=auth, CLASSTYPE=1, CLASSAXIS=axis, CLASS=cls, DESC=name)
    for buyer in (1, 2):
        add('TX0004', AUTHORITY=auth, TTYPE=1, BUYERCLASS=buyer,
            ITEMRATE1=(5 if auth == 'GST' else 7) if buyer == 1 else 0, ITEMRATE2=0)
add('TX0003', GROUPID='BC', TTYPE=1, SRCCURN='CAD', DESC='British Columbia', AUTHORITY1='GST',
    AUTHORITY2='PST', TAXABLE1=1, TAXABLE2=1, CALCMETHOD=1, LASTMAINT=d(TODAY))
add('TX0003', GROUPID='CANADA', TTYPE=1, SRCCURN='CAD', DESC='Rest of Canada', AUTHORITY1='GST',
    TAXABLE1=1, CALCMETHOD=1, LASTMAINT=d(TODAY))
add('TX0003', GROUPID='EXPORT', TTYPE=1, SRCCURN='USD', DESC='Export (US customers)',
    AUTHORITY1='GST', TAXABLE1=1, CALCMETHOD=1, LASTMAINT=d(TODAY))

# ---- receivables set-up
for code, cur in (('CAD', 'CAD'), ('USD', 'USD')):
    add('AR0013', IDACCTSET=code, TEXTDESC=f'{cur} receivables', CURNCODE=cur, ACTVSW=1,
        ARIDACCT='1200-' + cur)
terms = [('N30', 'Net 30 days', [(30, 100)]), ('N60', 'Half in 30, half in 60', [(30, 50), (60, 50)]),
         ('2N30', '2% 10, net 30', [(30, 100)]), ('COD', 'Cash on delivery', [(0, 100)])]
for code, desc, lines in terms:
    add('AR0016', CODETERM=code, TEXTDESC=desc, SWACTV=1)
    for n, (days, pct) in enumerate(lines, 1):
        add('AR0017', CODETERM=code, CNTPAYM=n, DUEDAYS=days, PCTDUE=pct)
salespeople = [('AB', 'Avery Brooks'), ('CD', 'Chris Duval'), ('EF', 'Erin Fong'),
               ('GH', 'Gus Hendricks'), ('IJ', 'Ines Jovanovic'), ('KL', 'Kai Lindqvist')]
for code, name in salespeople:
    add('AR0018', CODESLSP=code, NAMEEMPL=name, SWACTV=0 if code == 'KL' else 1)
groups = [('RTL', 'Retail', 'CAD', 'N30'), ('WHL', 'Wholesale', 'CAD', 'N60'),
          ('GOV', 'Government', 'CAD', 'N30'), ('USA', 'US customers', 'USD', 'N30')]
for code, desc, acct, term in groups:
    add('AR0025', IDGRP=code, TEXTDESC=desc, IDACCTSET=acct, CODETERM=term, SWACTV=1,
        CDCRLMCUR1='CAD', AMCRLMCUR1=25000, CDCRLMCUR2='USD', AMCRLMCUR2=20000)
for code, name, city in (('UPS', 'United Parcel Service', 'Richmond'), ('FEDEX', 'FedEx Ground', 'Delta'),
                         ('PUROL', 'Purolator', 'Burnaby'), ('PICKUP', 'Customer pick-up', 'Vancouver')):
    add('OE0760', CODE=code, NAME=name, ADDRESS1='', CITY=city, PHONE='6045550000', CONTACT='Dispatch')

first = ['Alder', 'Birch', 'Cedar', 'Dogwood', 'Elm', 'Fir', 'Garry', 'Hemlock', 'Ironwood', 'Juniper',
         'Larch', 'Maple', 'Oak', 'Pine', 'Redwood', 'Spruce', 'Tamarack', 'Willow', 'Yew', 'Aspen']
kinds = ['Hardware', 'Builders', 'Supply Co.', 'Contracting', 'Home Centre', 'Industries',
         'Distributors', 'Renovations']
cities = [('Vancouver', 'BC', 'V5K 1A1', 'Canada', 'BC'), ('Burnaby', 'BC', 'V5C 2B2', 'Canada', 'BC'),
          ('Victoria', 'BC', 'V8W 3C3', 'Canada', 'BC'), ('Kelowna', 'BC', 'V1Y 4D4', 'Canada', 'BC'),
          ('Calgary', 'AB', 'T2P 5E5', 'Canada', 'CANADA'), ('Toronto', 'ON', 'M5H 6F6', 'Canada', 'CANADA'),
          ('Seattle', 'WA', '98101', 'USA', 'EXPORT'), ('Portland', 'OR', '97201', 'USA', 'EXPORT')]
customers = []
for i in range(40):
    cid = str(1100 + i * 10)
    city, state, zipc, country, taxgrp = cities[i % len(cities)]
    usd = country == 'USA'
    group = 'USA' if usd else ['RTL', 'WHL', 'GOV'][i % 3]
    limit = 0 if i % 7 == 0 else rnd.choice([5000, 10000, 25000, 50000])
    balance = round(rnd.uniform(0, limit * 0.8), 2) if limit else round(rnd.uniform(0, 3000), 2)
    if i in (4, 17, 29):
        balance = round(limit * 1.15, 2)  # over the credit limit
    hold = 1 if i in (9, 23) else 0
    sp = salespeople[i % 5][0]
    name = f'{first[i % 20]} {kinds[i % 8]}' + (' West' if i >= 20 else '')
    customers.append((cid, usd, taxgrp, name))
    add('AR0024', IDCUST=cid, IDGRP=group, NAMECUST=name, TEXTSNAM=name[:10].upper(),
        IDACCTSET='USD' if usd else 'CAD', CODECURN='USD' if usd else 'CAD', CUSTTYPE=1 + i % 3,
        PRICLIST='USRET' if usd else ('WHSL' if group == 'WHL' else 'RETAIL'),
        TEXTSTRE1=f'{100 + i * 7} {first[(i + 3) % 20]} Avenue', TEXTSTRE2='' if i % 4 else 'Unit 5',
        NAMECITY=city, CODESTTE=state, CODECTRY=country, CODEPSTL=zipc,
        TEXTPHON1=f'604555{1000 + i:04d}', TEXTPHON2=f'604556{1000 + i:04d}',
        NAMECTAC=f'{first[(i + 7) % 20]} Contact', EMAIL1=f'orders{i}@example.com',
        EMAIL2=f'ap{i}@example.com', SWHOLD=hold, SWACTV=0 if i == 39 else 1,
        PRIMSHIPTO='MAIN' if i % 5 == 0 else '', SHPVIACODE=['UPS', 'FEDEX', 'PUROL', 'PICKUP'][i % 4],
        SHPVIADESC=['United Parcel Service', 'FedEx Ground', 'Purolator', 'Customer pick-up'][i % 4],
        CODETAXGRP=taxgrp, CODETERM='N30' if group != 'WHL' else 'N60', FOB='Vancouver',
        TAXSTTS1=1, TAXSTTS2=2 if group == 'GOV' else 1, CODESLSP1=sp, PCTSASPLT1=100 if i % 6 else 60,
        CODESLSP2='' if i % 6 else salespeople[(i + 1) % 5][0], PCTSASPLT2=0 if i % 6 else 40,
        CODETERR=['WEST', 'EAST', 'US'][0 if country == 'Canada' and state == 'BC' else (2 if usd else 1)],
        IDRATETYPE='SP', AMTCRLIMT=limit, AMTBALDUET=balance, DATELASTMN=d(TODAY))
    if i % 5 == 0:
        for code, label in (('MAIN', 'Main yard'), ('SITE2', 'Job site')):
            add('AR0023', IDCUST=cid, IDCUSTSHPT=code, NAMELOCN=f'{name} - {label}',
                TEXTSTRE1=f'{200 + i} Industrial Way', NAMECITY=city, CODESTTE=state, CODECTRY=country,
                CODEPSTL=zipc, TEXTPHON1=f'604557{1000 + i:04d}', NAMECTAC='Site Manager',
                SHPVIACODE='UPS', SHPVIADESC='United Parcel Service', CODETAXGRP=taxgrp, FOB='Destination',
                PRICLIST='USRET' if usd else 'RETAIL', TAXSTTS1=1, TAXSTTS2=1, CODESLSP1=sp,
                PCTSASPLT1=100, CODETERR='WEST', SWACTV=0 if code == 'SITE2' and i == 20 else 1,
                SPCLINST='Call ahead' if code == 'SITE2' else '', LOCATION='1')

# Customer 1100 places the demo partners' orders: a credit limit their totals fit in (set after
# the loop, so the random values of every other record stay as they were).
tables['AR0024'][0]['AMTCRLIMT'] = 50000

# ---- unposted receivables: invoices (some overdue) and receipts
add('AR0031', CNTBTCH=1, BTCHDESC='Invoices from Order Entry', BTCHSTTS=1)
add('AR0031', CNTBTCH=2, BTCHDESC='Posted batch', BTCHSTTS=3)
add('AR0031', CNTBTCH=3, BTCHDESC='Ready to post', BTCHSTTS=7)
entry = 0
for i, (cid, usd, _, _) in enumerate(customers[:24]):
    entry += 1
    age = 75 if i in (2, 11, 19) else rnd.randint(1, 25)  # a few invoices well past due
    add('AR0032', CNTBTCH=1 if i % 2 else 3, CNTITEM=entry, IDCUST=cid, IDINVC=f'IN{5000 + entry:06d}',
        AMTNETTOT=round(rnd.uniform(150, 4500), 2), TERMCODE='N30', DATEINVC=d(TODAY - dt.timedelta(days=age)))
add('AR0041', CNTBTCH=1, BATCHDESC='Receipts', BATCHSTAT=1)
for i, (cid, _, _, _) in enumerate(customers[:10]):
    add('AR0042', CNTBTCH=1, CNTITEM=i + 1, IDCUST=cid, AMTPAYMTC=round(rnd.uniform(50, 900), 2))

# ---- optional fields (newer scheme)
add('CS0011', OPTFIELD='CIGLEVEL', FDESC='Customer price level', TYPE=1, LENGTH=10, VALIDATE=1, VALUES=3)
add('CS0011', OPTFIELD='SIZE', FDESC='Item size', TYPE=1, LENGTH=10, VALIDATE=0, VALUES=0)
add('CS0011', OPTFIELD='JOBREF', FDESC='Job reference', TYPE=1, LENGTH=20, VALIDATE=0, VALUES=0)
for v, desc in (('GOLD', 'Gold level'), ('SILVER', 'Silver level'), ('BRONZE', 'Bronze level')):
    add('CS0012', OPTFIELD='CIGLEVEL', VALUE=v, VDESC=desc, LENGTH=10, ALLOWNULL=0, VALIDATE=1)
add('AR0500', OPTFIELD='CIGLEVEL', LOCATION=0, FDESC='Customer price level', TYPE=1, LENGTH=10,
    INITFLAG=1, VALIDATE=1, SWREQUIRED=0, DEFVAL='BRONZE')
add('IC0377', OPTFIELD='SIZE', LOCATION=0, FDESC='Item size', TYPE=1, LENGTH=10, INITFLAG=1, VALIDATE=0)
add('OE0470', OPTFIELD='JOBREF', LOCATION=1, FDESC='Job reference', TYPE=1, LENGTH=20, INITFLAG=1)
for i, (cid, _, _, _) in enumerate(customers):
    if i % 3 == 0:
        lvl = ['GOLD', 'SILVER', 'BRONZE'][i % 3 if i % 2 else 0]
        add('AR0400', IDCUST=cid, OPTFIELD='CIGLEVEL', VALUE=lvl, TYPE=1, VALIFTEXT=lvl)

# ---- inventory set-up
add('IC0380', MULTICURR=1, FRACTQTY=0, HYHEN=1, FWDSLASH=1, PERIOD=1, WEIGHTUNIT='kg',
    COST1NAME='Freight', COST2NAME='Duty', DEFUOM=1)
for acct, desc, method in (('STD', 'Standard items', 1), ('FIFO', 'FIFO items', 2), ('NSTK', 'Non-stock', 6)):
    add('IC0100', CNTLACCT=acct, DESC=desc, COSTMETHOD=method, INACTIVE=0)
locations = [('1', 'Vancouver Warehouse', '55 Terminal Ave', 'Vancouver'),
             ('2', 'Calgary Depot', '900 Barlow Trail', 'Calgary'),
             ('3', 'Seattle Showroom', '1201 Western Ave', 'Seattle')]
for code, desc, addr, city in locations:
    add('IC0370', LOCATION=code, DESC=desc, ADDRESS1=addr, CITY=city, PHONE='6045559000', INACTIVE=0)
for code, desc in (('RETAIL', 'Retail price list'), ('WHSL', 'Wholesale price list'), ('USRET', 'US retail')):
    add('IC0390', PRICELIST=code, DESC=desc)
categories = [('FAST', 'Fasteners', 'RETAIL'), ('TOOL', 'Hand tools', 'RETAIL'), ('POWR', 'Power tools', 'RETAIL'),
              ('PLMB', 'Plumbing', 'RETAIL'), ('ELEC', 'Electrical', 'RETAIL'), ('PAINT', 'Paint and finishes', 'RETAIL'),
              ('LUMB', 'Lumber', 'WHSL'), ('SAFE', 'Safety gear', 'RETAIL'), ('TCI', 'Tools - clearance', 'RETAIL'),
              ('NTC', 'Not to catalogue', 'RETAIL')]
for code, desc, pl in categories:
    add('IC0210', CATEGORY=code, DESC=desc, INACTIVE=0, DEFPRICLST=pl)
for unit, conv in (('EA', 1), ('BOX', 12), ('CASE', 24), ('PK', 6), ('M', 1), ('ROLL', 50)):
    add('IC0746', UNIT=unit, DEFCONV=conv)
# Two letters, a hyphen, four digits: FMTITEMNO 'FA-0001' of ITEMNO 'FA0001'.
add('IC0320', ITEMBRKID='STD', DESC='Category-number', SEGMENT1=1, LENGTH1=2, OFFSET1=0, SEGMENT2=2,
    LENGTH2=4, OFFSET2=3, DELIM0=1, DELIM1=2, DELIM2=1)
for seg, vals in ((1, ['FA', 'TO', 'PW', 'PL', 'EL', 'PA', 'LU', 'SA', 'TC', 'NT']),):
    for v, (code, desc, _) in zip(vals, categories):
        add('IC0620', SEGMENT=seg, SEGVAL=v, DESC=desc)
add('MW0200', CTYPE=1, CCODE='', **{f'MANF{n}': f'COM{n}' for n in range(1, 9)})
for lvl, factor in (('GOLD', 0.80), ('SILVER', 0.88), ('BRONZE', 0.95)):
    add('MW0200', CTYPE=2, CCODE=lvl, **{f'MANF{n}': f'{round(10 * n * factor, 2):.2f}' for n in range(1, 9)})

nouns = {'FAST': ['Wood screw', 'Machine bolt', 'Hex nut', 'Washer', 'Anchor'],
         'TOOL': ['Claw hammer', 'Screwdriver set', 'Tape measure', 'Utility knife', 'Level'],
         'POWR': ['Cordless drill', 'Circular saw', 'Jigsaw', 'Orbital sander', 'Impact driver'],
         'PLMB': ['PVC pipe', 'Copper elbow', 'Ball valve', 'Pipe wrench', 'Faucet'],
         'ELEC': ['Wire 14/2', 'Outlet box', 'Switch', 'Breaker', 'LED bulb'],
         'PAINT': ['Latex paint', 'Primer', 'Roller kit', 'Brush set', 'Drop cloth'],
         'LUMB': ['Stud 2x4', 'Plywood sheet', 'Cedar board', 'OSB panel', 'Trim moulding'],
         'SAFE': ['Safety glasses', 'Work gloves', 'Hard hat', 'Ear muffs', 'Dust mask'],
         'TCI': ['Clearance kit', 'Returned tool', 'Display model'], 'NTC': ['Special order', 'Sample']}
sizes = ['S', 'M', 'L', 'XL', '10mm', '12mm', '1/2in', '3/4in']
prefix = {c: v for c, v in zip([c[0] for c in categories], ['FA', 'TO', 'PW', 'PL', 'EL', 'PA', 'LU', 'SA', 'TC', 'NT'])}
items = []
price_records = {}
n = 0
cats = [c[0] for c in categories]
while len(items) < 150:
    cat = cats[n % len(cats)] if n < 140 else cats[n % 8]
    n += 1
    noun = nouns[cat][(n // len(cats)) % len(nouns[cat])]
    num = f'{prefix[cat]}{n:04d}'
    fmt = f'{prefix[cat]}-{n:04d}'
    size = sizes[n % len(sizes)]
    cost = round(rnd.uniform(0.4, 180), 2)
    unit = 'M' if cat == 'ELEC' and 'Wire' in noun else 'EA'
    items.append((num, cat, cost, unit))
    add('IC0310', ITEMNO=num, FMTITEMNO=fmt, DESC=f'{noun} {size}', CATEGORY=cat,
        INACTIVE=1 if n % 37 == 0 else 0, STOCKITEM=0 if cat == 'NTC' else 1,
        COSTMETHOD=[1, 3, 4, 5][n % 4], DEFPRICLST='WHSL' if cat == 'LUMB' else 'RETAIL',
        UNITWGT=round(rnd.uniform(0.05, 25), 3), PICKINGSEQ=f'{cat[:2]}{n % 50:02d}', STOCKUNIT=unit,
        ITEMBRKID='STD', COMMENT1=f'{noun} for trade use', COMMENT2='', CNTLACCT='STD',
        DATELASTMN=d(TODAY - dt.timedelta(days=n)), COMMODIM=f'COM{1 + n % 8}')
    add('IC0313', ITEMNO=num, OPTFIELD='SIZE', VALUE=size, TYPE=1, VALIFTEXT=size)
    add('IC0750', ITEMNO=num, UNIT=unit, FACTOR=1, CONVERSION=1)
    if unit == 'M':
        add('IC0750', ITEMNO=num, UNIT='ROLL', FACTOR=50, CONVERSION=50)
    else:
        pack = [('BOX', 12), ('CASE', 24), ('PK', 6)][n % 3]
        add('IC0750', ITEMNO=num, UNIT=pack[0], FACTOR=pack[1], CONVERSION=pack[1])
    add('IC0330', ITEMNO=num, AUTHORITY='GST', SALESTAXCL=1, PURCHTAXCL=1)
    add('IC0330', ITEMNO=num, AUTHORITY='PST', SALESTAXCL=2 if cat == 'SAFE' else 1, PURCHTAXCL=1)
    for loc, _, _, _ in locations:
        if loc == '3' and n % 3:
            continue  # the showroom stocks a third of the items
        add('IC0290', ITEMNO=num, LOCATION=loc, LOCDESC=dict((l[0], l[1]) for l in locations)[loc],
            AQTYONHAND=rnd.randint(0, 500), QTYSALORDR=rnd.randint(0, 40), QTYONORDER=rnd.randint(0, 100),
            COST1=round(cost * 0.05, 2), COST2=round(cost * 0.02, 2), STDCOST=cost,
            RECENTCOST=round(cost * 1.02, 2), AVGCOST=round(cost * 0.99, 2), LASTCOST=round(cost * 1.01, 2),
            COSTUNIT=unit, COSTCONV=1)
    retail = round(cost * 1.6, 2)
    for pl, cur, price in (('RETAIL', 'CAD', retail), ('WHSL', 'CAD', round(cost * 1.3, 2)),
                           ('USRET', 'USD', round(retail / 1.35, 2))):
        sale = n % 6 == 0 and pl == 'RETAIL'
        row = dict(CURRENCY=cur, ITEMNO=num, PRICELIST=pl, DESC=f'{noun} {size}', PRICETYPE=1,
                   PRICEBASE=1 if n % 2 else 2, PRICEFMT=1, ROUNDMETHD=1, BASEPRICE=price, DBASEPRICE=price,
                   MARKUPCOST=cost, MARKUPUNIT=unit, BASEUNIT=unit, DBASEUNIT=unit, BASECONV=1, DBASECONV=1,
                   SALEUNIT=unit, DSALEUNIT=unit, SALECONV=1, DSALECONV=1, BPRICETYPE=1)
        for lvl in range(1, 6):
            row[f'PRCNTLVL{lvl}'] = lvl * 2
            row[f'AMOUNTLVL{lvl}'] = round(price * lvl * 0.02, 2)
            row[f'PRICEQTY{lvl}'] = [10, 25, 50, 100, 250][lvl - 1]
        if sale:
            sp = round(price * 0.85, 2)
            row.update(SALEPRICE=sp, DSALEPRICE=sp, SALESTART=d(TODAY - dt.timedelta(days=10)),
                       DSALESTART=d(TODAY - dt.timedelta(days=10)), SALEEND=d(TODAY + dt.timedelta(days=20)),
                       DSALEEND=d(TODAY + dt.timedelta(days=20)))
        add('IC0480', **row)
        price_records[(cur, num, pl)] = row

# ---- contract prices
def level_price(r, customer_type):
    """The item's price for a customer type (0: the base price), without quantity breaks."""
    base = r['BASEPRICE']
    if customer_type == 0:
        return base
    if r['PRICEBASE'] != 1 or not 1 <= customer_type <= 5:
        return 0
    pct, amt = r[f'PRCNTLVL{customer_type}'], r[f'AMOUNTLVL{customer_type}']
    if r['PRICETYPE'] == 1:
        return base * (100 - pct) / 100 if r['PRICEFMT'] == 1 else base - amt
    m = r['MARKUPCOST']
    return m + m * pct / 100 if r['PRICEFMT'] == 1 else m + amt

def contract_price(cid, usd, num, price_list, ptype, cust_type, disc, damt):
    """CALCPRICE as the ERP works it out for item contracts of types 1 to 3."""
    cur = 'USD' if usd else 'CAD'
    r = price_records.get((cur, num, price_list))
    if r is None:
        cur = 'CAD'
        r = price_records.get((cur, num, price_list))
    if r is None or ptype not in (1, 2, 3):
        return 0
    base = r['BASEPRICE']
    price = {1: lambda: level_price(r, cust_type), 2: lambda: base - base * (disc / 100),
             3: lambda: base - damt}[ptype]()
    return round_to(price, 0 if cur == 'JPY' else 2)

for k in range(15):
    cid, usd, _, _ = customers[k * 2]
    num, cat, cost, unit = items[k * 7]
    base_price = round(cost * 1.6, 2)
    ptype = [2, 3, 6, 4, 1][k % 5]
    disc = 10 if ptype == 2 else 0
    damt = round(base_price * 0.1, 2) if ptype == 3 else 0
    calc = contract_price(cid, usd, num, 'RETAIL', ptype, 1, disc, damt)
    if k % 4 == 3:
        add('IC0274', CUSTNO=cid, PRICEBY=1, CATEGORY=cat, USELOWEST=1, STARTDATE=d(TODAY - dt.timedelta(days=90)),
            EXPIRE=d(TODAY + dt.timedelta(days=275)), PRICETYPE=2, DISCPER=5, CUSTTYPE=1)
    else:
        add('IC0274', CUSTNO=cid, PRICEBY=2, ITEMNO=num, PRICELIST='RETAIL', USELOWEST=k % 2,
            STARTDATE=d(TODAY - dt.timedelta(days=30)) if k % 3 else '',
            EXPIRE=d(TODAY + dt.timedelta(days=60)) if k != 5 else d(TODAY - dt.timedelta(days=5)),
            PRICETYPE=ptype, CALCPRICE=calc, FIXPRICE=round(cost * 1.25, 2) if ptype == 6 else 0,
            DISCPER=disc, DISCAMT=damt, PLUSPER=15 if ptype == 4 else 0, COSTMETHOD=2 if ptype == 4 else 0,
            CUSTTYPE=1)

# ---- miscellaneous charges
for cur in ('CAD', 'USD'):
    for code, desc, amt in (('FRT', 'Freight', 45), ('HDL', 'Handling', 15), ('INS', 'Insurance', 25)):
        add('OE0440', CURRENCY=cur, MISCCHARGE=code, DESC=desc, AMOUNT=amt, MISCACCT='4900-' + code,
            MISCACDESC=desc + ' revenue')
        for auth, cls in (('GST', 1), ('PST', 2 if code == 'INS' else 1)):
            add('OE0460', CURRENCY=cur, MISCCHARGE=code, AUTHORITY=auth, TAXCLASS=cls)

# ---- posted order-entry invoices with their orders
for k in range(30):
    cid, usd, taxgrp, name = customers[k]
    ordnum = f'ORD{900 + k:06d}'
    date = TODAY - dt.timedelta(days=15 + k * 9)
    lines = [items[(k * 5 + j * 11) % 150] for j in range(1 + k % 3)]
    subtotal = 0
    for j, (num, cat, cost, unit) in enumerate(lines, 1):
        qty = 1 + (k + j) % 9
        price = round(cost * 1.6, 2)
        subtotal += round(qty * price, 2)
        add('OE0400', INVUNIQ=k + 1, LINENUM=j * 32, LINETYPE=1, ITEM=num, DESC=f'Item {num}', UNITCOST=cost,
            QTYORDERED=qty, QTYSHIPPED=qty, INVUNIT=unit, UNITCONV=1, UNITPRICE=price,
            EXTINVMISC=0, PRICELIST='RETAIL', CATEGORY=cat, LOCATION='1', TCLASS1=1, TCLASS2=1,
            TINCLUDED1=0, TINCLUDED2=0, TRATE1=5, TRATE2=0 if usd else 7)
    tax = round(subtotal * (0.05 if usd else 0.12), 2)
    add('OE0420', INVUNIQ=k + 1, INVNUMBER=f'IN{7000 + k:06d}', ORDNUMBER=ordnum, CUSTOMER=cid,
        BILNAME=name, DESC='Invoice from order ' + ordnum, REFERENCE=f'REF-{k:03d}',
        PONUMBER=f'PO{4400 + k}', INVDATE=d(date), ORDDATE=d(date - dt.timedelta(days=3)),
        SHIPTO='', LOCATION='1', INSOURCURR='USD' if usd else 'CAD', TERMS='N30', TAXGROUP=taxgrp,
        TAUTH1='GST', TAUTH2='' if usd else 'PST', TCLASS1=1, TCLASS2=1, INVSUBTOT=round(subtotal, 2),
        INVTAXTOT=tax, TERMTTLDUE=round(subtotal + tax, 2))
    add('OE0520', ORDUNIQ=k + 1, ORDNUMBER=ordnum, CUSTOMER=cid, BILNAME=name,
        ORDDATE=d(date - dt.timedelta(days=3)), TYPE=1, COMPLETE=4 if k % 4 else 3, LOCATION='1',
        ORHOMECURR='CAD', ORSOURCURR='USD' if usd else 'CAD', ORRATETYPE='SP', ORRATE=1,
        INVSUBTOT=round(subtotal, 2), INVTAXTOT=tax, TERMTTLDUE=round(subtotal + tax, 2), ENTEREDBY='SALES1')
add('ERPSETTINGS', NAME='NEXT.ORDER', VALUE='1000')
# The day the dates above are written for; the demo tools move them to the day of set-up.
add('ERPSETTINGS', NAME='DEMO.DAY', VALUE=d(TODAY))

# ---- users, profiles, rights; releases
for user, name in (('ADMIN', 'System Administrator'), ('SALES1', 'Sam Parker'), ('SALES2', 'Rita Osei')):
    add('AS0003', USERID=user, USERNAME=name, DISABLED=0, LOCKEDOUT=0)
    salt = hashlib.sha256(b'bravanto-demo-' + user.encode()).digest()[:16]
    iterations = 20000
    digest = hashlib.pbkdf2_hmac('sha256', user.upper().encode(), salt, iterations)  # password = user id
    import base64
    add('ERPPASSWORDS', USERID=user, SALT=base64.b64encode(salt).decode(),
        HASH=base64.b64encode(digest).decode(), ITERATIONS=iterations)
for prof, res in (('ORDERS', 'OEORDER'), ('ORDERS', 'OEORD'), ('CREDIT', 'OECREDIT')):
    add('AS0001', PGMID='OE', PROFILEID=prof, RESOURCEID=res)
add('AS0002', USERID='SALES1', COMPANYID='SAMINC', PGMID='OE', PROFILEID='ORDERS')
add('AS0002', USERID='SALES1', COMPANYID='SAMINC', PGMID='OE', PROFILEID='CREDIT')
add('AS0002', USERID='SALES2', COMPANYID='SAMINC', PGMID='OE', PROFILEID='ORDERS')
for module in ('AR', 'IC', 'OE', 'GL', 'MW'):
    add('ERPSETTINGS', NAME='RELEASE.' + module, VALUE='60A')

for view, rows in sorted(tables.items()):
    fields = []
    for r in rows:
        for k in r:
            if k not in fields:
                fields.append(k)
    with open(os.path.join(out, view + '.csv'), 'w', newline='', encoding='utf-8') as f:
        w = csv.writer(f, lineterminator='\n')
        w.writerow(fields)
        for r in rows:
            w.writerow([r.get(k, '') for k in fields])
print(f'{len(tables)} files written to {out}')
