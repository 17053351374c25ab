#version 330 core
// SPDX-License-Identifier: GPL-3.0-or-later
in vec4 vertex;
uniform mat4 mvp;

void main()
{
    gl_Position = mvp * vertex;
}
