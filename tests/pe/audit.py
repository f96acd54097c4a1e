#!/usr/bin/python3
"""Reads the shipped executable with a PE parser (pefile) and its code with a
disassembler (capstone), and fails on anything a security reviewer would flag.
Both libraries read the file itself, so the verdicts do not hang on how one
version of a tool lays out its text.

Usage: audit.py Lumiqa.exe
"""
import os
import sys

import capstone
import capstone.x86
import pefile

# Every function the executable may import, by DLL, each one exported by the
# DLLs of Windows XP SP3. A call that only a later Windows has (one of
# msvcrt's _s functions, say) shows as an addition; a call gone missing (such
# as InitCommonControls, without which XP does not load the version 6
# controls the manifest asks for) as a removal.
ALLOWED = {
    "ADVAPI32.DLL": "RegCloseKey RegOpenKeyExW RegQueryValueExW",
    "COMCTL32.DLL": "InitCommonControls",
    "KERNEL32.DLL": """DeleteCriticalSection EnterCriticalSection FreeLibrary GetLastError GetModuleHandleA
        GetProcAddress GetStartupInfoW InitializeCriticalSection LeaveCriticalSection LoadLibraryA
        SetUnhandledExceptionFilter Sleep TlsGetValue VirtualProtect VirtualQuery""",
    "MSVCRT.DLL": """__p__commode __p__fmode __p__wcmdln __set_app_type __setusermatherr __wgetmainargs
        __winitenv _amsg_exit _cexit _initterm _iob _onexit abort calloc exit fprintf free fwrite malloc
        memcpy memmove realloc signal strlen strncmp vfprintf wcslen""",
    "USER32.DLL": """DialogBoxParamW EndDialog GetDesktopWindow GetParent GetSystemMenu GetWindowRect
        InsertMenuW IsIconic LoadImageW LoadStringW SendMessageW SetDlgItemTextW SetWindowPos""",
}
SIZE_LIMIT = 45056  # 44 KiB

failures = []


def check(passed, ok, fail):
    print(f"ok: {ok}" if passed else f"FAIL: {fail}")
    if not passed:
        failures.append(fail)


def imports(pe):
    """The import table as DLL!function names; an import by ordinal as DLL!#N."""
    found = set()
    for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []):
        dll = entry.dll.decode("ascii").upper()
        for symbol in entry.imports:
            name = symbol.name.decode("ascii") if symbol.name else f"#{symbol.ordinal}"
            found.add(f"{dll}!{name}")
    return found


def fs0_writes(pe):
    """Instructions whose destination is fs:[0], the head of the structured
    exception handler chain, in every executable section."""
    disassembler = capstone.Cs(capstone.CS_ARCH_X86, capstone.CS_MODE_32)
    disassembler.detail = True
    disassembler.skipdata = True  # go on past bytes that are no instruction, as objdump does
    x86 = capstone.x86
    writes = []
    for section in pe.sections:
        if not section.Characteristics & pefile.SECTION_CHARACTERISTICS["IMAGE_SCN_MEM_EXECUTE"]:
            continue
        address = pe.OPTIONAL_HEADER.ImageBase + section.VirtualAddress
        for insn in disassembler.disasm(section.get_data(), address):
            for op in insn.operands if insn.id else ():
                m = op.mem if op.type == x86.X86_OP_MEM else None
                if (m and m.segment == x86.X86_REG_FS and m.base == 0 and m.index == 0 and m.disp == 0
                        and op.access & capstone.CS_AC_WRITE):
                    writes.append(f"{insn.address:#x}: {insn.mnemonic} {insn.op_str}")
    return writes


def main(path):
    pe = pefile.PE(path)
    header, optional = pe.FILE_HEADER, pe.OPTIONAL_HEADER
    characteristic = pefile.DLL_CHARACTERISTICS
    dll = optional.DllCharacteristics

    check(header.Machine == pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_I386"], "32-bit x86",
          f"machine {header.Machine:#x}, not i386")
    check(optional.Magic == pefile.OPTIONAL_HEADER_MAGIC_PE, "PE32", f"magic {optional.Magic:#x}, not 0x10b (PE32)")
    check(optional.Subsystem == pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"], "GUI subsystem",
          f"subsystem {optional.Subsystem}")
    version = f"{optional.MajorSubsystemVersion}.{optional.MinorSubsystemVersion}"
    check(version == "5.1", "subsystem version 5.1", f"subsystem version {version}")
    check(header.TimeDateStamp == 0, "no time stamp", f"the header carries a time stamp ({header.TimeDateStamp:#x})")

    for flag, what in [("DYNAMIC_BASE", "ASLR (dynamic base)"), ("NX_COMPAT", "DEP (NX compatible)"),
                       ("TERMINAL_SERVER_AWARE", "terminal-server aware"), ("NO_SEH", "NO_SEH")]:
        check(dll & characteristic["IMAGE_DLLCHARACTERISTICS_" + flag], what, f"no {flag}")
    # NO_SEH promises that the image registers no structured exception handler;
    # on x86 registering one means writing the handler chain's head, fs:[0].
    writes = fs0_writes(pe)
    check(not writes, "no write to fs:[0] in the code", "writes to fs:[0]: " + "; ".join(writes))

    stripped = header.Characteristics & pefile.IMAGE_CHARACTERISTICS["IMAGE_FILE_RELOCS_STRIPPED"]
    relocations = optional.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_BASERELOC"]].Size
    check(not stripped and relocations > 0, "relocations kept", "relocations stripped")

    scn = pefile.SECTION_CHARACTERISTICS
    writable_code = [s.Name.rstrip(b"\0").decode("ascii", "replace") for s in pe.sections
                     if s.Characteristics & scn["IMAGE_SCN_MEM_WRITE"]
                     and s.Characteristics & (scn["IMAGE_SCN_MEM_EXECUTE"] | scn["IMAGE_SCN_CNT_CODE"])]
    check(not writable_code, "no section both writable and executable", f"writable code in: {' '.join(writable_code)}")

    allowed = {f"{name}!{function}" for name, functions in ALLOWED.items() for function in functions.split()}
    found = imports(pe)
    differences = [f"{what}: {' '.join(sorted(names))}"
                   for what, names in [("added", found - allowed), ("missing", allowed - found)] if names]
    check(not differences, f"imports exactly the {len(allowed)} functions listed, all in Windows XP SP3",
          "imports differ from the list; " + "; ".join(differences))

    size = os.path.getsize(path)
    check(size <= SIZE_LIMIT, f"size {size} bytes, within 44 KiB",
          f"size {size} bytes, over 44 KiB ({SIZE_LIMIT})")
    print(f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
